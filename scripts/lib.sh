# Shared by scripts/run and scripts/test: install what is missing, configure
# and build. Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

# dpkg-dev brings dpkg-buildflags, the flags the main build takes from Debian.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libfontconfig-dev libbenchmark-dev fonts-liberation2
    dpkg-dev)

# Installs the Debian packages named that are not installed yet.
install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Sets PACKAGE_OPTIONS to the cmake options of a build the Debian packages
# are made from: the flags Debian builds its own packages with (optimised as
# Debian's are, and hardened: stack protector, fortified functions, read-only
# relocations bound at start) and the stripping that leaves no debug
# symbols in them. As the packages keep none, none are made: that is a third
# of the compiler's work.
package_options() {
    local hardened=DEB_BUILD_MAINT_OPTIONS=hardening=+all
    PACKAGE_OPTIONS=(
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG
        -DCMAKE_CXX_FLAGS="$(env $hardened dpkg-buildflags --get CPPFLAGS) $(env $hardened dpkg-buildflags --get CXXFLAGS) -g0"
        -DCMAKE_EXE_LINKER_FLAGS="$(env $hardened dpkg-buildflags --get LDFLAGS)"
        -DCMAKE_STRIP="$ROOT/packaging/strip")
}

# The main build, in build/: the one scripts/run starts, and scripts/test
# tests and packages, so that the tests run on what is packaged.
configure_and_build_main() {
    package_options
    configure_and_build "$BUILD" "${PACKAGE_OPTIONS[@]}" "$@"
}

# configure_build DIR [cmake options...]
configure_build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    configure_build "$@"
    cmake --build "$1" --parallel "$(nproc)"
}
