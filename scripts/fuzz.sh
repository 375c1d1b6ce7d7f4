#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers)
# into build/fuzz and runs each for a bounded time: the command engine's byte-stream
# entry, the preset-file reader and the picture control's GIF block walker. Fails on a
# finding; the crashing input is kept in build/fuzz/artifacts (gif-artifacts).
#   FUZZ_SECONDS (default 60; the preset reader gets FUZZ_PRESET_SECONDS, by default
#   FUZZ_SECONDS up to 30)
#   FUZZ_JOBS (default: all cores for the build)
set -euo pipefail
source "$(dirname "$0")/env.sh"
out="$TK57_ROOT/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"
mkdir -p "$out/obj" "$out/corpus" "$out/artifacts"
cd "$TK57_ROOT"

flags=(-std=c++17 -g -O1 -I"$TK57_ROOT" -fno-omit-frame-pointer
       -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -Wall -Wextra -Werror)
launcher=""
command -v ccache >/dev/null && launcher=ccache
sources=(framework/*.cpp model/*.cpp link/*.cpp tests/link/fuzz/FuzzEngineFeed.cpp
         presets/JsonFile.cpp presets/PresetFileStore.cpp tests/presets/fuzz/FuzzPresetReader.cpp)
flags+=(-isystem "$TK57_CJSON_DIR/include")
rm -f "$out"/obj/*.o
jobs_max="${FUZZ_JOBS:-$(nproc)}"
for src in "${sources[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n; done
  $launcher clang++ "${flags[@]}" -c "$src" -o "$out/obj/$(echo "$src" | tr / _).o" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n; done
core_objs=()
for o in "$out"/obj/*.o; do
  case "$o" in *FuzzEngineFeed*|*presets_*|*FuzzPresetReader*) ;; *) core_objs+=("$o") ;; esac
done
clang++ -fsanitize=fuzzer,address,undefined "${core_objs[@]}" "$out"/obj/tests_link_fuzz_FuzzEngineFeed.cpp.o \
  -o "$out/fuzz_engine_feed"

# Seeds: a few well-formed replies (hex), so the fuzzer starts past the preamble hunt.
"$TK57_PYTHON" - "$out/corpus" <<'PY'
import sys, os
def frame(t, preset, cat, ch, item, payload):
    body = [t, 1, preset, cat, ch, item, 0, 0, len(payload) & 255, len(payload) >> 8] + payload
    c = 0
    for b in body: c ^= b
    return bytes([0x5E, 0x5E, 0x5E, 0xEE] + body + [c, 0xAA])
seeds = {
  "ack": bytes([0, 0x00, 0x02, 0x05, 30]) + frame(0x51, 0, 9, 3, 0, []),
  "hello": bytes([1, 0x04, 0x02, 0x03, 30]) + frame(0x53, 0, 9, 204, 0, [0]),
  "block": bytes([0, 0x00, 0x08, 0x10, 96]) + frame(0x53, 0, 4, 0, 0x77, list(range(256)) + [0] * 40),
  "retry": bytes([0, 0x06, 0x00, 0x00, 20]) + frame(0x52, 0, 9, 65, 0, []),
}
for name, data in seeds.items():
    with open(os.path.join(sys.argv[1], "seed_" + name), "wb") as f:
        f.write(data)
PY

log="$out/last-run.log"
if "$out/fuzz_engine_feed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$out/corpus" >"$log" 2>&1; then
  grep -E '^(Done|stat::)' "$log"
else
  status=$?
  tail -n 60 "$log"
  echo "fuzzing found a problem (exit $status); input kept in $out/artifacts"
  exit "$status"
fi

# ---- the preset-file reader ----
clang++ -fsanitize=fuzzer,address,undefined "${core_objs[@]}" "$out"/obj/presets_*.o \
  "$out"/obj/tests_presets_fuzz_FuzzPresetReader.cpp.o "$TK57_CJSON_DIR/host/lib/libcjson.a" \
  -o "$out/fuzz_preset_reader"
mkdir -p "$out/corpus_presets"
# Seeds: plain JSON texts (byte 0 = 2: scramble first), single and complete, one locked.
"$TK57_PYTHON" - "$out/corpus_presets" <<'PY'
import sys, os, json
def group(n, locked=False):
    out = [[(i * 7 + k) & 255 for i in range(n)] for k in range(12)]
    if locked:
        out[0][288] = 33
    return {"group_name": [70, 73, 76, 69] + [0] * 12, "music": {"music": [[1, 2, 3]] * 4},
            "output": {"output": out}}
company = {k: "x" for k in ["company_brand", "company_briefing_en", "company_briefing_zh", "company_contacts",
                            "company_name", "company_qq", "company_tel", "company_web", "company_weixin"]}
client = dict(company, company_brand="20")
info = {k: "t" for k in ["data_android_version", "data_car_brand", "data_car_type", "data_eff_briefing",
                         "data_group_name", "data_ios_version", "data_json_version", "data_mcu_version",
                         "data_pc_version", "data_upload_time", "data_user_info", "data_user_mailbox",
                         "data_user_name", "data_user_tel"]}
info.update(data_machine_type="TK57", data_encryption_bool=False, data_encryption_byte=0, data_group_num=0,
            data_head_data=94)
system = {"cur_password_data": [0] * 8, "eff_group_name": [0] * 16, "out_led": [0] * 16,
          "pc_source_set": [1] * 8, "sound_delay_field": [2] * 50, "system_data": [3] * 8,
          "system_group_name": [0] * 16, "system_spk_type": [4] * 16}
def single(locked):
    d = group(296 if locked else 20, locked)
    d["system"] = system
    return {"zeb": company, "client": client, "data_info": info, "data": d, "fileType": "single"}
complete = {"zeb": company, "client": client, "data_info": info, "fileType": "complete", "system": system,
            "data": [group(10), group(5)]}
seeds = {"single": (2, single(False)), "single_locked": (2, single(True)), "complete": (3, complete)}
for name, (flag, tree) in seeds.items():
    with open(os.path.join(sys.argv[1], "seed_" + name), "wb") as f:
        f.write(bytes([flag]) + json.dumps(tree, indent="\t").encode())
PY

log="$out/last-run-presets.log"
if "$out/fuzz_preset_reader" -max_total_time="${FUZZ_PRESET_SECONDS:-$(( seconds < 30 ? seconds : 30 ))}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
     -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$out/corpus_presets" >"$log" 2>&1; then
  grep -E '^(Done|stat::)' "$log"
else
  status=$?
  tail -n 60 "$log"
  echo "fuzzing the preset reader found a problem (exit $status); input kept in $out/artifacts"
  exit "$status"
fi

# ---- the picture control's GIF block walker ----
gif_seconds="${GIF_FUZZ_SECONDS:-20}"
mkdir -p "$out/gif-corpus" "$out/gif-artifacts"
$launcher clang++ "${flags[@]}" -c controls/logic/GifWalker.cpp -o "$out/obj-gif-walker.o"
$launcher clang++ "${flags[@]}" -c tests/controls/fuzz/FuzzGifWalker.cpp -o "$out/obj-gif-fuzz.o"
clang++ -fsanitize=fuzzer,address,undefined "$out/obj-gif-walker.o" "$out/obj-gif-fuzz.o" -o "$out/fuzz_gif_walker"
"$TK57_PYTHON" - "$out/gif-corpus" <<'PY'
import sys, os
head = b"GIF89a" + bytes([8, 0, 8, 0, 0x80, 0, 0]) + bytes(6)
gce = lambda delay, disp: bytes([0x21, 0xF9, 4, disp << 2, delay & 255, delay >> 8, 0, 0])
img = bytes([0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 2, 2, 1, 2, 0])
seeds = {"one": head + img + b";", "two": head + gce(3, 2) + img + gce(20, 3) + img + b";",
         "ext": head + bytes([0x21, 0xFE, 1, 65, 0]) + gce(5, 1) + img + b";"}
for name, data in seeds.items():
    with open(os.path.join(sys.argv[1], "seed_" + name), "wb") as f:
        f.write(data)
PY
log="$out/last-gif-run.log"
if "$out/fuzz_gif_walker" -max_total_time="$gif_seconds" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$out/gif-artifacts/" -print_final_stats=1 "$out/gif-corpus" >"$log" 2>&1; then
  grep -E '^(Done|stat::number_of_executed_units)' "$log"
else
  status=$?
  tail -n 60 "$log"
  echo "fuzzing the GIF walker found a problem (exit $status); input kept in $out/gif-artifacts"
  exit "$status"
fi
