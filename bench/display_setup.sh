# What the CPU-share benches share, sourced after they have set program_dir:
# a working copy of the program folder in $work (removed at the end, with
# the program $pid and the X server), and a display: a fresh Xvfb, or
# SDL's dummy driver with DRIVER=dummy.
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of the program folder, so the run is portable and leaves the
# build's folder as it was.
cp -a "$program_dir/." "$work/"
if [ "${DRIVER:-x11}" = dummy ]; then
  export SDL_VIDEODRIVER=dummy
else
  exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&3
  read -r display <&3
  export DISPLAY=":$display"
fi

clock_ticks=$(getconf CLK_TCK)
