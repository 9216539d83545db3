# shellcheck shell=bash
# Shared by the scripts of the browser build (sourced, not run).
# Where the browser build keeps what it makes outside the work tree: the writable emscripten
# configuration and cache, the downloaded source packages and the built library prefixes.
BW_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/bramblewick"

# The version of Debian's emscripten package, which names the writable copy of its cache (a newer
# emscripten gets a fresh copy rather than reusing libraries built by an older one).
bw_emscripten_version() {
  dpkg-query -W -f='${Version}' emscripten 2>/dev/null
}

bw_emscripten_dir() {
  local v
  v="$(bw_emscripten_version)" || return 1
  [ -n "$v" ] || return 1
  printf '%s/emscripten/%s\n' "$BW_CACHE" "${v//[^A-Za-z0-9.+-]/_}"
}

# Points this shell at the writable emscripten copy made by scripts/web/setup. Fails with a hint
# when setup has not run yet.
bw_use_emscripten() {
  local dir
  if ! dir="$(bw_emscripten_dir)"; then
    echo "${0##*/}: Debian's emscripten is not installed; run scripts/web/setup first" >&2
    return 1
  fi
  if [ ! -f "$dir/config" ] || [ ! -d "$dir/cache" ]; then
    echo "${0##*/}: no writable emscripten configuration in $dir; run scripts/web/setup first" >&2
    return 1
  fi
  export EM_CONFIG="$dir/config"
  export EM_CACHE="$dir/cache"
  # emscripten's JavaScript optimizer needs Debian's node-acorn, which a Node.js that is not
  # Debian's does not find by itself.
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
  esac
}

# Runs a command as root: directly when root already, through sudo otherwise.
bw_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "${0##*/}: this step needs root and sudo is not available: $*" >&2
    return 1
  fi
}
