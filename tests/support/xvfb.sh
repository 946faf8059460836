# Sourced by the scripts that need a virtual X display (the e2e, install and window benchmark).
# start_xvfb FOLDER WIDTHxHEIGHT[xDEPTH] [Xvfb options]: starts Xvfb, of 24 bits a pixel unless
# told, in a session of its own on a display number nobody uses, which the server tells once it
# listens (within 20 s); sets xvfb to its process id (stop it with kill -- "-$xvfb"), points
# DISPLAY at it and has SDL use X11 rather than a Wayland desktop of the user's. Returns 1 after the server's log on stderr if it did not start.
start_xvfb() {
  local folder=$1 size=$2
  shift 2
  case $size in *x*x*) ;; *) size=${size}x24 ;; esac
  setsid Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb=$!
  for _ in $(seq 200); do
    grep -q . "$folder/display" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q . "$folder/display"; then
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$folder/display")"
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
}
