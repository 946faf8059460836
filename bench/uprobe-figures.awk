# Reads `perf script -F comm,time,event` of a run recorded with sched:sched_process_exec and two
# uprobes: curvisca:shown__return (SDL_UpdateWindowSurfaceRects returns: a frame is on the display)
# and curvisca:woke__return (SDL_WaitEvent returns: a wait for a key ends). Prints the program's
# own view of the figures the probe measures from outside. A wake after a quarter second without
# frames or wakes is a key typed at a waiting screen; the ones followed by a figure (50 frames or
# more) are the preset keys.
function close_round() {
    if (wake != "" && frames >= 50) {
        latency[rounds] = (first_frame - wake) * 1000
        figure[rounds] = (last_frame - wake) * 1000
        rounds++
    }
}
function median(values, n,    i, j, v, sorted) {
    for (i = 0; i < n; i++) sorted[i] = values[i]
    for (i = 1; i < n; i++) {
        v = sorted[i]
        for (j = i - 1; j >= 0 && sorted[j] > v; j--) sorted[j + 1] = sorted[j]
        sorted[j + 1] = v
    }
    return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2
}
# Numeric from the start: an unset variable as a subscript is "", not 0.
BEGIN { rounds = 0 }
$1 != "curvisca" { next }
{
    t = $2; sub(/:$/, "", t); t += 0
    event = $3; sub(/:$/, "", event)
}
event == "sched:sched_process_exec" { exec_time = t; next }
event == "curvisca:shown__return" {
    if (first_shown == "") first_shown = t
    if (frames == 0) first_frame = t
    frames++
    last_frame = t
    previous = t
    next
}
event == "curvisca:woke__return" {
    if (previous == "" || t - previous >= 0.25) {
        close_round()
        wake = t
        frames = 0
    }
    previous = t
}
END {
    close_round()
    if (exec_time != "" && first_shown != "") printf "inside: exec to the first frame (the title): %.2f ms\n", (first_shown - exec_time) * 1000
    if (rounds == 0) exit
    printf "inside: key read (SDL_WaitEvent returns) to its first frame: median %.3f ms over %d rounds\n", median(latency, rounds), rounds
    printf "inside: key read to the frame with the axes redrawn: median %.3f ms\n", median(figure, rounds)
}
