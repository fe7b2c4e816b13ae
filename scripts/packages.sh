# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by ./run and ./test.
# What building and running needs; ./test adds what only the tests use.
pelm_packages="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libgtest-dev
  libbenchmark-dev fonts-wine fonts-liberation fontforge-nox"
# kwin-x11, dbus-daemon and xdotool: the real-window test (about 200 packages, 60 MB).
pelm_test_packages="xvfb xauth x11-utils desktop-file-utils clang libclang-rt-dev kwin-x11
  dbus-daemon xdotool"

# Usage: pelm_install_packages [EXTRA-PACKAGE...]
pelm_install_packages() {
    local missing=()
    for p in $pelm_packages "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

pelm_build() {
    local dir=$1; shift
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    [ -f "$dir/CMakeCache.txt" ] && generator=()
    cmake -S "$pelm_root" -B "$dir" "${generator[@]}" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
