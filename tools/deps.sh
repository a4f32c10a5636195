# Sourced by run.sh and test.sh: installs the Debian packages the build needs
# when any is missing. Debian's archive is the only network source used.
zintal_packages="cmake g++ ninja-build pkg-config qt6-base-dev libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev fonts-dejavu-core fonts-liberation2 $*"

zintal_missing=""
for p in $zintal_packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || zintal_missing="$zintal_missing $p"
done
if [ -n "$zintal_missing" ]; then
    echo "Installing:$zintal_missing"
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing:$zintal_missing" >&2
        echo "Run this script as root, or install them with apt-get." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $zintal_missing >/dev/null
fi
