#!/bin/sh
# scripts/install-deps while another apt holds the lock: every apt-get it runs must be told
# to wait for the lock. Fake apt-get, dpkg-query and locale stand in for the real ones; the
# fake apt-get fails as the real one does on a held lock unless told to wait.
# Arguments: <install-deps> <scratch folder>
set -eu
script=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/bin"
cat > "$scratch/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >> "$FAKE_LOG"
case " $* " in
  *" DPkg::Lock::Timeout=600 "*) exit 0 ;;
esac
echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
exit 100
FAKE
printf '#!/bin/sh\nexit 1\n' > "$scratch/bin/dpkg-query"   # nothing installed
printf '#!/bin/sh\necho de_DE.utf8\n' > "$scratch/bin/locale"
printf '#!/bin/sh\nexec "$@"\n' > "$scratch/bin/sudo"
chmod +x "$scratch/bin/"*
export FAKE_LOG="$scratch/apt-get.log"
PATH="$scratch/bin:$PATH" "$script" > "$scratch/out.txt" 2>&1 || {
  cat "$scratch/out.txt"; echo "install-deps failed while the lock was held"; exit 1; }
grep -q ' update' "$FAKE_LOG" && grep -q ' install' "$FAKE_LOG" || {
  cat "$FAKE_LOG"; echo "apt-get update and install were not both run"; exit 1; }
echo "apt-get waited for the lock: $(wc -l < "$FAKE_LOG") calls"
