#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine (run as root).
# Idempotent: returns quickly when everything is already present.
set -euo pipefail
source "$(dirname "$0")/env.sh"
tk57_report_failures setup
cache="$TK57_CACHE"
mkdir -p "$cache"

# fonts-wine: Marlett, whose glyphs draw the caption buttons (below); locales: the
# Chinese system of the second start-up pass; procps: pgrep, for the scripts' clean-up;
# fp-utils: chmcmd, which compiles the help files, and chmls, which the tests list them with;
# x11vnc: shows the window run.sh opens on Xvfb to a viewer on this machine; openbox: a small
# window manager, for the tests of the program's windows where one stacks them.
need_pkgs=(mingw-w64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386 xvfb xdotool imagemagick
           fonts-liberation fonts-wqy-microhei fonts-wine locales procps googletest cmake ninja-build ccache clang
           python3 iproute2 dpkg-dev x11-utils
           cups printer-driver-cups-pdf poppler-utils libcups2 libcups2:i386
           socat gcc-multilib fp-utils x11vnc openbox
           unixodbc libsqliteodbc sqlite3 libodbc2:i386 libodbcinst2:i386 libsqliteodbc:i386)

# Each stage says so when it starts: the whole setup can take a while with nothing else
# on the terminal.
setup_stage() {
  TK57_STEP="$1"
  echo "setup: $1"
}

setup_stage "checking the installed packages"
# One query for them all: one a package took about 0.3 s each on a busy machine.
declare -A installed=()
while read -r state name; do
  [ "$state" = ii ] && installed["$name"]=1 && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n')
missing=()
for p in "${need_pkgs[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  setup_stage "installing ${#missing[@]} packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

TK57_STEP="generating the zh_CN.UTF-8 locale"
locale -a | grep -qix 'zh_CN.utf8' || { setup_stage "$TK57_STEP"; localedef -i zh_CN -f UTF-8 zh_CN.UTF-8; }

# The machine's package sources as source entries, in a list of their own (no host is
# written here): from the deb822 list, or else the classic one-line list.
source_list() {
  local out="$1/src"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$out.sources"
    echo "$out.sources"
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$out.list"
    echo "$out.list"
  else
    echo "setup: no package sources in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list" >&2
    return 1
  fi
}

# cJSON for both targets and the host, built from Debian's source package (pinned version).
TK57_STEP="building cJSON"
CJSON_VERSION=1.7.15
cjson_dir="$cache/cjson-$CJSON_VERSION"
cjson_targets=(i686-w64-mingw32 x86_64-w64-mingw32)
cjson_complete() {
  local t
  for t in "${cjson_targets[@]}"; do [ -f "$cjson_dir/$t/lib/libcjson.a" ] || return 1; done
  [ -f "$cjson_dir/host/lib/libcjson.a" ]
}
if ! cjson_complete; then
  setup_stage "$TK57_STEP $CJSON_VERSION from Debian's source package"
  work="$(mktemp -d)"
  srclist="$(source_list "$work")"; mkdir -p "$work/lists/partial"
  apt-get -o Dir::Etc::SourceList="$srclist" -o Dir::Etc::SourceParts=/dev/null \
          -o Dir::State::Lists="$work/lists" update -qq
  ( cd "$work" && apt-get -o Dir::Etc::SourceList="$srclist" -o Dir::Etc::SourceParts=/dev/null \
          -o Dir::State::Lists="$work/lists" source --download-only -qq "cjson=$(apt-cache -o Dir::Etc::SourceList="$srclist" -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$work/lists" showsrc cjson | awk '/^Version:/{print $2; exit}')" )
  ( cd "$work" && dpkg-source -x --no-check ./cjson_*.dsc cjson-src >/dev/null )
  grep -q "CJSON_VERSION_PATCH $(echo $CJSON_VERSION | cut -d. -f3)" "$work/cjson-src/cJSON.h" \
    || { echo "unexpected cJSON version"; exit 1; }
  mkdir -p "$cjson_dir/include/cjson" "$cjson_dir/host/lib"
  for t in "${cjson_targets[@]}"; do
    mkdir -p "$cjson_dir/$t/lib"
    "$t-gcc-posix" -O2 -c "$work/cjson-src/cJSON.c" -o "$work/cJSON-$t.o"
    "$t-ar" rcs "$cjson_dir/$t/lib/libcjson.a" "$work/cJSON-$t.o"
  done
  gcc -O2 -fPIC -c "$work/cjson-src/cJSON.c" -o "$work/cJSON_host.o"
  ar rcs "$cjson_dir/host/lib/libcjson.a" "$work/cJSON_host.o"
  cp "$work/cjson-src/cJSON.h" "$cjson_dir/include/cjson/"
  rm -rf "$work"
fi
echo "$cjson_dir" > "$cache/cjson.path"

# One value in the registry of the prefix being made. A reg started while the server of
# the step before is still going down can fail at once (it did after wineboot once): it
# is tried again after the server has gone.
prefix_reg_add() {
  local i
  for i in 1 2 3; do
    "$TK57_WINE" reg add "$@" /f >/dev/null 2>&1 && return 0
    "$TK57_WINESERVER" -w || true
    sleep 1
  done
  echo "setup: could not set $1 /v $3 in the Wine prefix" >&2
  return 1
}

# One Wine prefix per build this machine can run: 64-bit, made after wine32 is present,
# with CJK font linking. Each is made by its build's own loader.
make_prefix() {
  local arch="$1" f
  tk57_use_arch "$arch"
  setup_stage "checking Wine's $arch loader and prefix"
  if ! "$TK57_WINE" --version >/dev/null 2>&1; then
    echo "setup: Wine's $arch loader $TK57_WINE does not run here" >&2
    return 1
  fi
  local prefix="$WINEPREFIX"
  # A prefix made once on this machine for this Wine serves every later checkout: a copy
  # takes a second or two where wineboot and the settings take some twenty.
  local cached
  cached="$cache/wineprefix-$arch-5-$("$TK57_WINE" --version | tr -c 'A-Za-z0-9.\n-' _)"
  TK57_STEP="making the $arch Wine prefix $prefix"
  if [ ! -f "$prefix/.tk57-ready-5" ] && [ -f "$cached/.tk57-ready-5" ]; then
    tk57_stop_wineserver
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    cp -a "$cached" "$prefix"  # a whole copy: Wine rewrites some files in place
  fi
  if [ ! -f "$prefix/.tk57-ready-5" ]; then
    setup_stage "making the $arch Wine prefix (about 20 s)"
    tk57_stop_wineserver
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    # On a machine without 32-bit support this reports a failure about syswow64's
    # rundll32; the 64-bit prefix is whole all the same.
    "$TK57_WINE" wineboot -i >/dev/null 2>&1 || true
    "$TK57_WINESERVER" -w || true
    [ -f "$prefix/system.reg" ] || { echo "setup: wineboot made no prefix at $prefix" >&2; return 1; }
    # "Arial" is Liberation Sans (same metrics); without this the link below makes it the CJK font.
    prefix_reg_add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans'
    # The output strips' template is laid out in Arial Narrow, whose metrics Liberation Sans
    # Narrow shares.
    prefix_reg_add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial Narrow' /t REG_SZ /d 'Liberation Sans Narrow'
    # The bold faces need links of their own: bold Arial text would otherwise show boxes.
    for f in Arial "Arial Bold" "Liberation Sans" "Liberation Sans Bold" "MS Shell Dlg" "MS Shell Dlg 2" Tahoma \
             "Microsoft Sans Serif"; do
      prefix_reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$f" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei'
    done
    # Edit controls look for CJK glyphs in SimSun; without it their Chinese shows as boxes.
    prefix_reg_add 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /t REG_SZ /d 'WenQuanYi Micro Hei'
    # No window manager runs under Xvfb: unmanaged windows go down at once, where a
    # managed one waits two seconds for the manager on each DestroyWindow.
    prefix_reg_add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
    "$TK57_WINESERVER" -w || true
    touch "$prefix/.tk57-ready-5"
    # Another checkout's setup may store the same at the same moment: the first one stays.
    rm -rf "$cached.$$"
    cp -a "$prefix" "$cached.$$" && { mv -T "$cached.$$" "$cached" 2>/dev/null || rm -rf "$cached.$$"; }
  fi
  # Wine draws the caption buttons' glyphs in Marlett, and this Wine looks for it in the
  # prefix only (without it a close button shows the letter "r").
  TK57_STEP="giving the $arch Wine prefix Marlett"
  local fonts="$prefix/drive_c/windows/Fonts"
  [ -f "$fonts/marlett.ttf" ] || cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
}
for arch in $(tk57_runnable_archs); do
  make_prefix "$arch"
done
echo "setup: ok (Windows builds this machine runs: $(tk57_runnable_archs))"
