#!/usr/bin/env bash
# Builds the Debian package, unpacks it into an empty root and reads a sentence with the
# unpacked programs only: no build folder on any search path, the component registered for
# the machine as the package's install script does, a user with no settings of their own.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$(ls "$work"/pkg/narravox_*.deb)
[[ $(dpkg-deb --field "$deb" Depends) == *libqt6core6* ]] || fail "no dependencies recorded"
[[ $(dpkg-deb --ctrl-tarfile "$deb" | tar -t) == *postinst* ]] || fail "no postinst script"
root=$work/root
dpkg-deb -x "$deb" "$root"

for f in bin/narravox-say bin/narravox-console bin/narravox-regsvr lib/libnarravox.so \
         lib/libnvcom.so.1 lib/Narravox_en.chm include/narravox/narravox.h \
         share/narravox/msagent/chars/Olo.acs share/applications/narravox-console.desktop \
         share/man/man1/narravox-say.1.gz share/man/man1/narravox-regsvr.1.gz; do
    [ -e "$root/usr/$f" ] || fail "usr/$f is missing from the package"
done
gzip -t "$root/usr/share/man/man1/narravox-reg.1.gz" || fail "a manual page is not gzip"
if [[ $(readelf -d "$root/usr/bin/narravox-say" "$root/usr/lib/libnarravox.so") == *"$build"* ]]; then
    fail "an installed file still names the build folder"
fi

# A machine and a user of its own, and the programs from the unpacked root only.
export NARRAVOX_SYSTEM_CONFIG_DIR=$work/etc XDG_CONFIG_HOME=$work/home XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH NARRAVOX_AUDIO NARRAVOX_SPEECH NARRAVOX_WINDOWS_DIR
mkdir -m 0700 "$work/run"
"$root/usr/bin/narravox-regsvr" --system "$root/usr/lib/libnarravox.so" >/dev/null ||
    fail "registering for the machine failed"
! grep -qs Classes "$XDG_CONFIG_HOME/narravox/user.reg" || fail "the registration went to the user"
"$root/usr/bin/narravox-say" --wav "$work/hello.wav" "Hello from the package." ||
    fail "narravox-say failed"
size=$(stat -c %s "$work/hello.wav")
[ "$size" -gt 8044 ] || fail "the WAV file holds no speech ($size bytes)"
# Not silence: some sample after the header differs from zero.
loud=$(tail -c +45 "$work/hello.wav" | tr -d '\0' | wc -c)
[ "$loud" -gt 1000 ] || fail "the WAV file is silent"
echo "package ok: $(basename "$deb"), $size bytes of speech"
