# Answers a file chooser of the editor on a virtual display.
#   answer_chooser X Y TITLE PATH [SHOT]
# clicks at (X, Y) in $window, waits for the chooser whose title holds TITLE,
# types PATH into its file name box and takes it; shoots the screen into SHOT
# first when one is given.
answer_chooser() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  chooser=$(timeout 20 xdotool search --sync --name "$3" | head -n 1)
  sleep 1
  # The file name box runs along the chooser's bottom, above its buttons.
  eval "$(xdotool getwindowgeometry --shell "$chooser")"
  xdotool mousemove --window "$chooser" $((WIDTH / 2)) $((HEIGHT - 62)) click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$4"
  if [ -n "${5:-}" ]; then import -window root "$5"; fi
  # Return opens the folder of a typed path; another one takes the file.
  xdotool key Return
  sleep 0.5
  if xdotool getwindowname "$chooser" >/dev/null 2>&1; then xdotool key Return; sleep 0.5; fi
}
