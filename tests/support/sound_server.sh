#!/bin/bash
# start_sound_server FOLDER: starts a PulseAudio server of its own on a socket in FOLDER, with
# no client of the user's: a null sink "lab" (48 kHz stereo) whose monitor is remapped as an
# input source "labin", described as "Lab-in" (SDL lists no monitor as an input), the default
# sink and source. Sets sound_server to its process id (stop_sound_server ends it) and points
# PulseAudio's clients and SDL at it. Returns 1, its log's end on stdout, when it did not start.
start_sound_server() {
  local folder=$1
  mkdir -p -m 700 "$folder/run"
  cat >"$folder/server.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$folder/run/native
load-module module-null-sink sink_name=lab rate=48000 channels=2 sink_properties=device.description=Lab
load-module module-remap-source source_name=labin master=lab.monitor source_properties=device.description=Lab-in
set-default-sink lab
set-default-source labin
PA
  export HOME=$folder XDG_RUNTIME_DIR=$folder/run PULSE_SERVER=unix:$folder/run/native SDL_AUDIODRIVER=pulseaudio
  pulseaudio -n -F "$folder/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    --log-target=stderr 2>"$folder/pulse.log" &
  sound_server=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$sound_server" 2>/dev/null || break
    sleep 0.1
  done
  tail -5 "$folder/pulse.log"
  return 1
}

stop_sound_server() {
  [ -n "${sound_server:-}" ] && kill "$sound_server" 2>/dev/null && wait "$sound_server" 2>/dev/null
  sound_server=""
}
