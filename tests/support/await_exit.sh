# Sourced by the tests that run the program in a window.
# await_exit PID SECONDS: waits at most SECONDS for the child PID to end and returns its exit
# code, or 124 while it is still running.
await_exit() {
  for _ in $(seq $(($2 * 20))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$1" 2>/dev/null && return 124
  wait "$1"
}
