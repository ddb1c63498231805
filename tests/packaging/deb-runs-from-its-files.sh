#!/usr/bin/env bash
# Builds the Debian packages and checks them as Debian would (lintian, no error and no
# warning), unpacks them into an empty root and reads a sentence with the unpacked
# programs found through PATH, from another folder, as root and as a user with no
# settings of their own; then the same from a `cmake --install` prefix. Builds the
# README's C example against the unpacked development package through pkg-config and
# runs it, and runs the maintainer scripts against a machine folder of their own.
set -euo pipefail
build=$1
source=$2
cc=${3:-cc} cxx=${4:-c++} sanitizer=${5:-} # for the examples
work=$(mktemp -d)
chmod 0755 "$work" # the unprivileged user reads the unpacked root below it
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
component=usr/lib/$triplet/narravox/libnarravox.so

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the packages"; }
deb() { ls "$work"/pkg/"$1"_*.deb; }
for name in narravox libnvcom1 libnarravox-dev; do
    [[ $(deb "$name") == */${name}_*-1_*.deb ]] || fail "no package $name with a Debian revision"
done

# Debian's own judgement: every error and warning is a failure (overrides included).
# Packages of a sanitizer build are never shipped; there its findings are only shown.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$work"/pkg/*.deb \
    >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    [ -n "$sanitizer" ] || fail "lintian finds errors or warnings in the packages"
fi

control() { dpkg-deb --ctrl-tarfile "$(deb "$1")" | tar -t; }
[[ $(dpkg-deb --field "$(deb narravox)" Depends) == *libqt6core6*libnvcom1* ||
   $(dpkg-deb --field "$(deb narravox)" Depends) == *libnvcom1*libqt6core6* ]] ||
    fail "the runtime does not depend on Qt and libnvcom1"
for script in postinst prerm postrm; do
    [[ $(control narravox) == *"$script"* ]] || fail "no $script script"
done
[[ $(control libnvcom1) == *shlibs* && $(control libnvcom1) == *triggers* ]] ||
    fail "libnvcom1 has no shlibs file or no ldconfig trigger"

root=$work/root
for name in narravox libnvcom1 libnarravox-dev; do
    dpkg-deb -x "$(deb "$name")" "$root"
done
in_package() { # package file...
    local name=$1 list
    shift
    list=$(dpkg-deb -c "$(deb "$name")")
    for f in "$@"; do
        [[ $list == *" ./$f"* ]] || fail "$f is missing from $name"
    done
}
in_package narravox usr/bin/narravox-say usr/bin/narravox-console usr/bin/narravox-regsvr \
    usr/libexec/narravox/narravox-synth-worker \
    "$component" usr/share/narravox/help/Narravox_en.chm usr/share/narravox/help/Narravox_de.chm \
    usr/share/narravox/msagent/chars/Olo.acs usr/share/applications/narravox-console.desktop \
    usr/share/icons/hicolor/scalable/apps/narravox-console.svg \
    usr/share/man/man1/narravox-say.1.gz usr/share/doc/narravox/copyright \
    usr/share/doc/narravox/changelog.Debian.gz
for size in 16 22 24 32 48 64 128 256; do
    in_package narravox usr/share/icons/hicolor/${size}x$size/apps/narravox-console.png
    [[ $(file "$root/usr/share/icons/hicolor/${size}x$size/apps/narravox-console.png") == \
       *"PNG image data, $size x $size"* ]] || fail "the ${size}px icon is not ${size}x$size"
done
in_package libnvcom1 "usr/lib/$triplet/libnvcom.so.1" usr/share/doc/libnvcom1/copyright
in_package libnarravox-dev usr/include/narravox/narravox.h usr/include/narravox/com.h \
    "usr/lib/$triplet/libnvcom.so" "usr/lib/$triplet/pkgconfig/narravox.pc" \
    "usr/lib/$triplet/cmake/Narravox/NarravoxConfig.cmake" usr/share/doc/libnarravox-dev/copyright
if dpkg-deb -c "$(deb narravox)" | grep -E '\./usr/(bin|lib)/.*\.chm|libnvcom|include/'; then
    fail "the runtime holds help files among programs or libraries, or development files"
fi
grep -qx 'Exec=narravox-console %f' "$root/usr/share/applications/narravox-console.desktop" ||
    fail "the desktop entry does not pass the file it opens"
if [[ $(readelf -d "$root/usr/bin/narravox-say" "$root/$component") == *"$build"* ]]; then
    fail "an installed file still names the build folder"
fi

# Reads "Hello" into out.wav in a fresh folder, with only `bin` of ours on PATH; the
# remaining arguments run it as another user.
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH NARRAVOX_AUDIO NARRAVOX_SPEECH NARRAVOX_WINDOWS_DIR
speaks() {
    local bin=$1 label=$2
    shift 2
    local home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 0700 "$home/run"
    [ $# -eq 0 ] || chown -R nobody: "$home"
    local user=("$@")
    there() { # command...: in the fresh folder, as the user, with only our bin on PATH
        "${user[@]}" env -C "$home" HOME="$home" XDG_CONFIG_HOME="$home/config" \
            XDG_RUNTIME_DIR="$home/run" PATH="$bin:/usr/bin:/bin" "$@"
    }
    there bash -c '
        [ "$(command -v narravox-say)" = "$1/narravox-say" ] ||
            { echo "narravox-say is $(command -v narravox-say), not from $1" >&2; exit 1; }
        narravox-say --wav out.wav "Hello"' - "$bin" >"$home/say.log" 2>&1 ||
        { cat "$home/say.log" >&2; fail "narravox-say failed ($label)"; }
    local size loud
    size=$(stat -c %s "$home/out.wav")
    [ "$size" -gt 8044 ] || fail "the WAV file holds no speech ($label: $size bytes)"
    # Not silence: some sample after the header differs from zero.
    loud=$(tail -c +45 "$home/out.wav" | tr -d '\0' | wc -c)
    [ "$loud" -gt 1000 ] || fail "the WAV file is silent ($label)"
    echo "$label: $size bytes of speech"
    # A text of more than one job is synthesised by the installed worker (libexec/narravox
    # beside the programs): the export works, and the same worker told to die at its first
    # job fails it with the reason, which shows that it was the one used.
    there bash -c '
        text=$(for i in $(seq 40); do echo "Sentence $i of a text long enough for a worker."; done)
        narravox-say --quiet --out x.ogg "$text" || exit 1
        if NARRAVOX_SYNTH_WORKER_DIE_AT_JOB=1 narravox-say --quiet --out y.ogg "$text"; then
            echo "a dying worker went unnoticed" >&2; exit 1
        fi
        [ ! -e y.ogg ] || { echo "a failed export left a file" >&2; exit 1; }' \
        >"$home/export.log" 2>&1 || { cat "$home/export.log" >&2; fail "the export failed ($label)"; }
    grep -q "the synthesis worker (process [0-9]*) was killed by signal 9" "$home/export.log" ||
        { cat "$home/export.log" >&2; fail "the export used no installed worker ($label)"; }
    [[ $(file -b "$home/x.ogg") == "Ogg data, Vorbis audio, mono, 22050 Hz"* ]] ||
        fail "x.ogg is not Ogg Vorbis speech ($label: $(file -b "$home/x.ogg"))"
    size=$(stat -c %s "$home/x.ogg")
    [ "$size" -gt 50000 ] || fail "x.ogg is too short for its text ($label: $size bytes)"
    echo "$label: $size bytes of Ogg Vorbis from the installed worker"
    # Each failure exits non-zero with its reason, before any sound file is begun.
    there bash -c '
        refused() { # status reason arguments...
            local status=$1 reason=$2 out
            shift 2
            out=$(narravox-say "$@" 2>&1 </dev/null)
            local got=$?
            [ "$got" -eq "$status" ] && [[ $out == "narravox-say: "*"$reason"* ]] ||
                { echo "narravox-say $*: status $got, said: $out" >&2; exit 1; }
        }
        refused 1 "does not exist" --wav missing/out.wav Hello
        refused 1 "it is a folder" --wav . Hello
        refused 1 "/nonexistent does not exist" --agent-path /nonexistent Hello
        refused 1 "nothing to read" --wav empty.wav ""
        refused 1 "nothing to read" --wav empty.wav
        refused 2 "Unknown option" --no-such-option Hello
        if [ "$(id -u)" -ne 0 ]; then
            refused 1 "permission denied" --wav /root/out.wav Hello
        fi
        [ ! -e missing ] && [ ! -e empty.wav ] || { echo "a failure left a file" >&2; exit 1; }
        ' >"$home/refused.log" 2>&1 ||
        { cat "$home/refused.log" >&2; fail "a failure was not reported as one ($label)"; }
}
# The component registered for the machine, as the package's script does, in a machine
# folder of the test's own; then read as root and, when root, as nobody.
speaks_from() { # prefix label component
    export NARRAVOX_SYSTEM_CONFIG_DIR=$work/etc-$2
    XDG_CONFIG_HOME=$work/nobody-registers env -C "$work" \
        "$1/bin/narravox-regsvr" --system "$3" >/dev/null || fail "registering for the machine failed ($2)"
    ! grep -qs Classes "$work/nobody-registers/narravox/user.reg" ||
        fail "the registration went to the user ($2)"
    speaks "$1/bin" "$2"
    if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
        speaks "$1/bin" "$2 as nobody" setpriv --reuid=nobody --regid=nogroup --clear-groups
    fi
}
speaks_from "$root/usr" package "$root/$component"

# The README's C example, built against the unpacked development package as the README
# says, and run against the component registered above.
export PKG_CONFIG_LIBDIR=$root/usr/lib/$triplet/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
export PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1
unset PKG_CONFIG_PATH
cp "$source/tests/library/object/readme_example.c" "$work/hello.c"
# A C program linked against libraries with C++ sanitizer checks needs that runtime too.
c_runtime=
[ -z "$sanitizer" ] || c_runtime="-fsanitize-link-c++-runtime -lstdc++"
# shellcheck disable=SC2046,SC2086 # the flags are words
(cd "$work" && "$cc" $sanitizer -Wall -Wextra -Werror hello.c \
    $(pkg-config --cflags --libs narravox) $c_runtime -o hello) ||
    fail "the README's C example does not build with pkg-config"
out=$(env -C "$work" LD_LIBRARY_PATH="$root/usr/lib/$triplet" HOME="$work" \
    XDG_CONFIG_HOME="$work/example-home" ./hello) || fail "the README's C example failed"
[[ $out == language* ]] || fail "the README's C example printed '$out'"
# The C++ example through the CMake package, from the same root.
mkdir "$work/cmake-example"
cp "$source/tests/library/object/readme_example.cpp" "$work/cmake-example/hello.cpp"
cat >"$work/cmake-example/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(hello CXX)
find_package(Narravox 2.0 REQUIRED)
add_executable(hello hello.cpp)
target_link_libraries(hello PRIVATE Narravox::nvcom)
CMAKE
(cmake -S "$work/cmake-example" -B "$work/cmake-example/build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitizer" &&
    cmake --build "$work/cmake-example/build") >"$work/cmake-example.log" 2>&1 ||
    { cat "$work/cmake-example.log" >&2; fail "the C++ example does not build with find_package"; }
out=$(env -C "$work" HOME="$work" XDG_CONFIG_HOME="$work/example-home" \
    "$work/cmake-example/build/hello") || fail "the README's C++ example failed"
[[ $out == [0-9]*.[0-9]* ]] || fail "the README's C++ example printed '$out'"

# `cmake --install` into a prefix of its own, through PATH in the same way.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -e "$work/prefix/lib/$triplet/pkgconfig/narravox.pc" ] || fail "no pkg-config file installed"
speaks_from "$work/prefix" prefix "$work/prefix/lib/$triplet/narravox/libnarravox.so"

# The maintainer scripts, by name and with a stand-in narravox-regsvr that notes its
# arguments: what each step registers, and what purge leaves of the machine's folder.
scripts=$work/scripts
dpkg-deb -e "$(deb narravox)" "$scripts"
fake=$work/fake-bin
mkdir -p "$fake"
printf '#!/bin/sh\necho "$*" >>"%s/regsvr.log"\n' "$work" >"$fake/narravox-regsvr"
chmod +x "$fake/narravox-regsvr"
machine=$work/etc-purge
while IFS='|' read -r script step expected; do
    : >"$work/regsvr.log"
    mkdir -p "$machine"
    touch "$machine/machine.reg" "$machine/machine.reg.lock"
    NARRAVOX_SYSTEM_CONFIG_DIR=$machine PATH="$fake:/usr/bin:/bin" sh -e "$scripts/$script" "$step" ||
        fail "$script $step failed"
    [ "$(cat "$work/regsvr.log")" = "$expected" ] ||
        fail "$script $step ran narravox-regsvr '$(cat "$work/regsvr.log")', not '$expected'"
    if [ "$script $step" = "postrm purge" ]; then
        [ ! -e "$machine" ] || fail "purge left $(ls -A "$machine")"
    else
        [ -e "$machine/machine.reg" ] || fail "$script $step took the machine's registry"
    fi
done <<CASES
postinst|configure|--system /$component
postinst|abort-remove|--system /$component
postinst|abort-upgrade|
prerm|remove|--system /u /$component
prerm|upgrade|
postrm|remove|
postrm|upgrade|
postrm|purge|
CASES
# A damaged machine registry is mended, then the component registered: the stand-ins fail
# to register while the file holds "damaged", and repair takes it out.
printf '#!/bin/sh\necho "$*" >>"%s/regsvr.log"\n! grep -q damaged "$NARRAVOX_SYSTEM_CONFIG_DIR/machine.reg"\n' \
    "$work" >"$fake/narravox-regsvr"
printf '#!/bin/sh\necho "reg $*" >>"%s/regsvr.log"\n: >"$NARRAVOX_SYSTEM_CONFIG_DIR/machine.reg"\n' \
    "$work" >"$fake/narravox-reg"
chmod +x "$fake/narravox-reg"
: >"$work/regsvr.log"
mkdir -p "$machine" && echo damaged >"$machine/machine.reg"
NARRAVOX_SYSTEM_CONFIG_DIR=$machine PATH="$fake:/usr/bin:/bin" sh -e "$scripts/postinst" configure \
    2>/dev/null || fail "postinst configure failed on a damaged machine registry"
[ "$(cat "$work/regsvr.log")" = "--system /$component
reg repair HKLM
--system /$component" ] || fail "postinst on a damaged machine registry ran '$(cat "$work/regsvr.log")'"
rm -rf "$machine"
# Files of the administrator's own keep the folder; ours go all the same.
mkdir -p "$machine" && touch "$machine/machine.reg" "$machine/notes"
NARRAVOX_SYSTEM_CONFIG_DIR=$machine sh -e "$scripts/postrm" purge
[ "$(ls -A "$machine")" = notes ] || fail "purge beside another file left $(ls -A "$machine")"
echo "packages ok: $(cd "$work/pkg" && echo *.deb)"
