# Shared by the Windows scripts (scripts/windows-*, .ci/run): the packages the
# Windows build and its checks need, where Qt for Windows and the build go,
# and the Wine they run under. Sourced after scripts/lib.sh, not run.

BUILD_WINDOWS="${BUILD_WINDOWS:-$ROOT/build-windows}"

# The cross compiler, the icon maker, the installer maker and the zip tool.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    icoutils nsis zip)
# Wine, a virtual X server with real keys, screenshots, and clang-tidy for
# the Windows files.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xauth xdotool x11-utils imagemagick clang-tidy)

# Where Qt for Windows is installed, keyed by the version of the Linux Qt
# whose source it is built from; complete when it holds ".complete".
windows_qt_prefix() {
    local version
    version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/-.*//')"
    echo "${VIVERIRIR_WINDOWS_QT:-$HOME/.cache/viveririr/qt-$version-mingw64}"
}

# A Wine prefix of the build's own, so that no user's Wine set-up changes what
# the checks see. Its first start takes about a minute; later ones are quick.
export WINEPREFIX="${WINEPREFIX:-$BUILD_WINDOWS/wine}"
export WINEARCH=win64
# Wine's own notes about missing 32-bit support and the like are noise here.
export WINEDEBUG="${WINEDEBUG:--all}"
# No window asking to install Mono or Gecko on the prefix's first start, and
# no Linux menu entries made from the installer's Start-menu entry.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

# The version from the top CMakeLists.txt, which names the zip and installer.
VIVERIRIR_VERSION=$(sed -n 's/^project(Viveririr VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A Windows program under Wine, in the build's prefix.
wine_run() { "$ROOT/scripts/windows/wine-run" "$@"; }
