# The 1:2 curve, x = sin t and y = sin 2t, drawn with 1885 samples as Curvisca draws preset 2.
# The terminal and the output file are set on the command line:
#   gnuplot -e "set term png size 640,480; set output 'out.png'" lissajous.gp
set parametric
set trange [0:2*pi]
set samples 1885
unset key
plot sin(t), sin(2*t)
