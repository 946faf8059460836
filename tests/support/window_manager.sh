# Sourced by the tests that need a window manager on their virtual display (closing a window,
# full screen).

# end_window_test: on exit, ends the program, the window manager and the X server the test
# started (their ids in program, wm and xvfb) and removes its folder tmp; installed as a trap.
end_window_test() {
  [ -n "$program" ] && kill -KILL "$program" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill -- "-$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
# start_window_manager LOG SECONDS: starts openbox and waits at most SECONDS for it to manage
# the display; sets wm to its process id. Returns 1 if it did not. Openbox names itself on the
# root window (what wmctrl -m reads) before it has taken on the windows there; a window mapped
# in between is never managed, so the wait is for the work area, which it sets once it has.
start_window_manager() {
  openbox --sm-disable >"$1" 2>&1 &
  wm=$!
  for _ in $(seq $(($2 * 10))); do
    wmctrl -m >/dev/null 2>&1 && xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && return 0
    sleep 0.1
  done
  return 1
}

# close_curvisca PID SECONDS: asks the window named Curvisca to close through the window
# manager, as its close button does, once the manager has taken it on, and gives back the exit
# code of the program PID (124 if it did not end within SECONDS, 125 if the request failed).
close_curvisca() {
  for _ in $(seq $(($2 * 10))); do
    wmctrl -l | grep -q ' Curvisca$' && break
    sleep 0.1
  done
  wmctrl -c Curvisca || return 125
  await_exit "$1" "$2"
}
