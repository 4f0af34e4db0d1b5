# Sourced by the end-to-end tests and the screenshot script: a private X
# server, the program in a folder of its own, clicks and bounded waits.
# Every wait polls and gives up after E2E_BOUND seconds, so nothing hangs.
# shellcheck shell=bash disable=SC2034  # the control names are read indirectly

E2E_BOUND=${E2E_BOUND:-20}

# The main window's controls that the tests use, by their role: the names
# the form description gives them, which also places them.
COM1=RadioCom1
OPEN_COM=Button1
WRITE_DATA=ButtonWrite
VALUE_FIELD=Edit2
READ_DATA=ButtonRead
SHIFT_BIT=CheckBoxCount
READ_INPUT=CheckBoxRead
CLOSE_BUTTON=BitBtn1
e2e_form_description=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src/app" && pwd)/Dll_rw.dfm

# e2e_form_controls: one line per control of the main window, as its form
# description places it: name, left, top, width and height in the client
# area, and 1 if it has a place in the tab order, else 0.
e2e_form_controls() {
  awk '/^  object /    { name = $2; sub(":", "", name); tab = 0 }
       /^    Left =/   { left = $3 }
       /^    Top =/    { top = $3 }
       /^    Width =/  { width = $3 }
       /^    Height =/ { height = $3 }
       /^    TabOrder =/ { tab = 1 }
       /^  end/ { print name, left, top, width, height, tab }' "$e2e_form_description"
}

e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/i2cbuscheck-e2e.XXXXXX")
e2e_xvfb_pid=
e2e_program_pid=
# The simulated driver's shared region of every program started here: never
# the user's, whose bench would show these cycles; removed at the end.
e2e_region="/i2cbus-e2e-$$"

fail() {
  echo "FAIL: $*" >&2
  [[ -s $e2e_work/program.out ]] && sed 's/^/program: /' "$e2e_work/program.out" >&2
  exit 1
}

e2e_cleanup() {
  local pid
  for pid in $e2e_program_pid $e2e_xvfb_pid; do
    if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$e2e_work"
  rm -f "/dev/shm/${e2e_region#/}"
}
trap e2e_cleanup EXIT

# e2e_poll DESCRIPTION COMMAND [ARG...]: until COMMAND succeeds, or fail.
e2e_poll() {
  local what=$1 deadline=$((SECONDS + E2E_BOUND))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "no $what within ${E2E_BOUND}s"
    sleep 0.1
  done
}

e2e_start_xvfb() {
  # -displayfd: the server picks a free display number and writes it once it
  # is ready. A test that starts a second server must not read the first one's.
  rm -f "$e2e_work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp \
    3>"$e2e_work/display" >"$e2e_work/xvfb.out" 2>&1 &
  e2e_xvfb_pid=$!
  e2e_poll "X server" grep -q '^[0-9][0-9]*$' "$e2e_work/display"
  DISPLAY=":$(<"$e2e_work/display")"
  export DISPLAY
}

# e2e_place_program PROGRAM [DRIVER]: the program alone in a new folder,
# with DRIVER as the port.dll beside it; prints the program's new path.
e2e_place_program() {
  local folder=$e2e_work/program
  mkdir -p "$folder"
  ln -f "$1" "$folder/" 2>/dev/null || cp "$1" "$folder/"
  [[ -z ${2-} ]] || cp "$2" "$folder/port.dll"
  echo "$folder/$(basename "$1")"
}

# e2e_start_program PROGRAM [VARIABLE=VALUE...] [-- ARGUMENT...]: starts it
# in the current folder, with no library path from outside, on the private
# region, and with the signals that a background job ignores (SIGINT) at
# their defaults, as when started from a terminal.
e2e_start_program() {
  local program=$1 settings=()
  shift
  while (($#)) && [[ $1 != -- ]]; do
    settings+=("$1")
    shift
  done
  (($#)) && shift
  mkdir -p "$e2e_work/runtime"
  chmod 700 "$e2e_work/runtime"
  env --default-signal=INT,QUIT -u LD_LIBRARY_PATH QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$e2e_work/runtime" \
    I2CBUS_SIM_SHM="$e2e_region" "${settings[@]}" "$program" "$@" \
    >"$e2e_work/program.out" 2>&1 &
  e2e_program_pid=$!
}

# e2e_open_window PROGRAM DRIVER [VARIABLE=VALUE...] [-- ARGUMENT...]: the
# X server, the program placed with DRIVER and started, and its main window
# shown; sets program and window.
e2e_open_window() {
  e2e_start_xvfb
  program=$(e2e_place_program "$1" "$2")
  e2e_start_program "$program" "${@:3}"
  window=$(e2e_wait_window "I2C bus check")
}

e2e_program_running() {
  [[ -r /proc/$e2e_program_pid/status ]] && ! grep -q '^State:[[:space:]]*Z' "/proc/$e2e_program_pid/status"
}

e2e_program_ended() { ! e2e_program_running; }

# e2e_expect_exit_code [CODE]: the program ends, with CODE (0 unless given).
e2e_expect_exit_code() {
  e2e_poll "end of the program" e2e_program_ended
  local code=0
  wait "$e2e_program_pid" || code=$?
  e2e_program_pid=
  ((code == ${1:-0})) || fail "the program ended with exit code $code"
}

e2e_expect_exit_code_zero() { e2e_expect_exit_code 0; }

# e2e_window_visible TITLE: prints the id of the shown window with that exact title.
e2e_window_visible() {
  local ids
  ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
  echo "${ids%%$'\n'*}"
}

# e2e_wait_window TITLE: prints the window's id once it is shown.
e2e_wait_window() {
  local ids
  ids=$(timeout "$E2E_BOUND" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null) ||
    fail "no window \"$1\" within ${E2E_BOUND}s"
  echo "${ids%%$'\n'*}"
}

# e2e_click WINDOW CONTROL: clicks the middle of a control named above.
e2e_click() {
  local place left top width height
  place=$(e2e_form_controls | awk -v name="${!2}" '$1 == name { print $2, $3, $4, $5 }')
  [[ -n $place ]] || fail "no control ${!2} in $e2e_form_description"
  read -r left top width height <<<"$place"
  xdotool mousemove --window "$1" $((left + width / 2)) $((top + height / 2)) click 1
}

# e2e_type_into WINDOW CONTROL TEXT: replaces an edit field's text. Typing goes
# to where the pointer is, as the server runs no window manager.
e2e_type_into() {
  e2e_click "$1" "$2"
  xdotool key ctrl+a
  xdotool type -- "$3"
}

# e2e_log_has LOG LINE...: the lines are in LOG in this order, maybe with others between.
e2e_log_has() {
  local log=$1
  shift
  [[ -f $log ]] && awk -v wanted="$(printf '%s\n' "$@")" '
    BEGIN { count = split(wanted, line, "\n"); next_line = 1 }
    next_line <= count && $0 == line[next_line] { next_line++ }
    END { exit next_line <= count }' "$log"
}

# e2e_capture WINDOW FILE [GEOMETRY]: the window's picture, or the part of it
# that an ImageMagick geometry such as 440x19+0+364 names.
e2e_capture() {
  import -window "$1" ${3:+-crop "$3" +repage} "$2"
}
