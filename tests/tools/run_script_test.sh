#!/usr/bin/env bash
# tools/run.sh and tools/deps.sh run for real with stand-ins for
# dpkg-query (nothing installed), sudo, apt-get and cmake first in PATH;
# each logs its arguments. run.sh must ask for the program's packages only,
# configure without the tests and benchmarks, build only the program
# folder's target and start the program from the caller's folder with the
# arguments; deps.sh without arguments (what tools/test.sh and CI run)
# must still ask for the whole set. Usage: run_script_test.sh <source dir>
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/caller"
export STUB_LOG=$work/log
log=$STUB_LOG
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
STUB
cat >"$work/program" <<'STUB'
#!/usr/bin/env bash
echo "program $(pwd) $*" >>"$STUB_LOG"
STUB
# On --build it leaves a program that logs its folder and arguments.
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$STUB_LOG"
if [ "$1" = --build ]; then
  mkdir -p "$2/colecowiz"
  install -m 755 "$(dirname "$STUB_LOG")/program" "$2/colecowiz/colecowiz"
fi
STUB
chmod +x "$work/bin/"*
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The words of the first log line starting with $1, without that word.
logged() { grep -m1 "^$1 " "$log" | cut -d' ' -f2-; }

(cd "$work/caller" && PATH="$work/bin:$PATH" CV_BUILD_DIR="$work/build" \
  bash "$source_dir/tools/run.sh" --help game.rom) || fail "run.sh exited with $?"

install=$(grep -m1 '^apt-get install' "$log" | sed 's/^apt-get install -y --no-install-recommends //')
expected=$(bash "$source_dir/tools/deps.sh" --list run | tr '\n' ' ' | sed 's/ $//')
[ "$install" = "$expected" ] || fail "run.sh installs '$install', not the program's set '$expected'"
for package in libgtest-dev libbenchmark-dev libz80ex-dev clang xvfb gcc-arm-linux-gnueabi debootstrap; do
  case " $install " in *" $package "*) fail "run.sh installs the test package $package" ;; esac
done
for package in build-essential cmake z80asm libminizip-dev libpng-dev libsdl2-dev libsdl2-image-dev; do
  case " $install " in *" $package "*) ;; *) fail "run.sh does not install $package, which the program needs" ;; esac
done

configure=$(grep -m1 '^cmake -S' "$log")
for option in -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF; do
  case " $configure " in *" $option "*) ;; *) fail "run.sh configures without $option: $configure" ;; esac
done
build=$(grep -m1 '^cmake --build' "$log")
targets=$(echo "$build" | sed -n 's/.* --target //p')
[ "$targets" = program_dir ] || fail "run.sh builds '$targets', not the program folder's target alone: $build"
[ "$(grep -c '^cmake --build' "$log")" = 1 ] || fail "run.sh builds more than once"
program=$(logged program)
[ "$program" = "$work/caller --help game.rom" ] || fail "the program ran as '$program'"

# The full set for the tests and CI.
: >"$log"
PATH="$work/bin:$PATH" bash "$source_dir/tools/deps.sh" || fail "deps.sh exited with $?"
install=$(grep -m1 '^apt-get install' "$log")
for package in $(bash "$source_dir/tools/deps.sh" --list); do
  case " $install " in *" $package "*) ;; *) fail "deps.sh without arguments leaves out $package" ;; esac
done
for script in tools/test.sh tools/test_handheld.sh; do
  grep -qx 'bash tools/deps.sh || exit 1' "$source_dir/$script" || fail "$script no longer installs the whole set"
done

[ $failures = 0 ] && echo "PASS"
exit $((failures > 0))
