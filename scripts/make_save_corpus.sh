#!/usr/bin/env bash
# Makes one folder of the save corpus (tests/data/saves) from real play with a given mochuan-sim: a new
# character played through the simulator's own commands and the window's controls until its save folder
# holds every kind of thing a save keeps, then the state the current game starts it as (expected.json), and
# the folder's lines in the corpus's MANIFEST.
#
#   scripts/make_save_corpus.sh SIM OUT_DIR [STATE_TOOL]
#
# SIM is the mochuan-sim of the release whose layout the folder keeps (an old one built in a worktree of its
# commit, or the current one). OUT_DIR is the new folder, tests/data/saves/vN-description; it must not
# exist. STATE_TOOL is the current build's tests/mochuan_save_corpus_state (build/release by default), which
# prints what the current game loads from the folder. The same SIM, seeds and script give the same folder:
# the computer's clock is fixed with faketime (apt-get install faketime). CORPUS_KEEP=1 keeps the play folder.
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
sim="$(realpath "$1")"
out="$(realpath -m "$2")"
tool="$(realpath "${3:-$root/build/release/tests/mochuan_save_corpus_state}")"
[[ -x "$sim" ]] || { echo "no mochuan-sim at $sim" >&2; exit 2; }
[[ -x "$tool" ]] || { echo "no state tool at $tool (build the target mochuan_save_corpus_state)" >&2; exit 2; }
[[ -e "$out" ]] && { echo "$out exists: a released folder is never made again" >&2; exit 2; }
command -v faketime > /dev/null || { echo "faketime is needed: apt-get install faketime" >&2; exit 2; }

work="$(mktemp -d)"
[[ -n ${CORPUS_KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
export TZ=UTC

# The version's commands: the box of the win-chance floor (Chk_shenglv) came after v0; a simulator that
# lacks it refuses the control in a script, and its help does not list it.
floor=0
if "$sim" script --help 2> /dev/null | grep -q Chk_shenglv; then floor=1; fi

SIM="$sim" DATA="$work/game" FLOOR="$floor" python3 - << 'EOF'
import json, os, subprocess, sys, calendar, time

SIM, DATA, FLOOR = os.environ["SIM"], os.environ["DATA"], os.environ["FLOOR"] == "1"
START = calendar.timegm((2026, 12, 10, 8, 0, 0))  # the computer's clock at the new game
game_seconds = 0

def at(seconds):
    return time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(seconds))

def sim(*args, stdin=None, when=None):
    when = START + game_seconds if when is None else when
    cmd = ["faketime", "-f", at(when), SIM, *args]
    done = subprocess.run(cmd, input=stdin, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {done.stderr}")
    return json.loads(done.stdout)

def play(lines, seed, when=None):
    global game_seconds
    for line in lines:
        if line.startswith("advance "):
            game_seconds += int(line.split()[1])
    return sim("script", "--data-dir", DATA, "--seed", str(seed), "-", stdin="\n".join(lines) + "\n", when=when)

MAPS = [("尚武村", "Cmd_shangwucun", 1, 10), ("神龙教", "Cmd_shenlongjiao", 10, 20),
        ("恒山派", "Cmd_hengshanpaibei", 20, 30), ("崆峒派", "Cmd_kongtongpai", 30, 40),
        ("明教", "Cmd_mingjiao", 40, 50), ("逍遥派", "Cmd_xiaoyaopai", 50, 60)]
KINDS = ["武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子"]
KEEP = ("完美", "传说", "神话")

def score(p):
    return (p["pugong"] + p["waigong"] + p["neigong"] + p["pufang"] + p["waifang"] + p["neifang"]
            + 0.5 * (p["mingzhong"] + p["baoji"] + p["baoshang"] + p["shanbi"] + p["kangbao"] + p["jianshang"])
            + p["shengming"] / 10 + 3 * (p["zhaojia"] + p["neili"] + p["tizhi"] + p["minjie"]))

def slot_of(s, name):
    for i, item in enumerate(s["beibao"]):
        if item["mingzi"] == name and s["beibao_count"][i] >= 1:
            return i
    return -1

def menu(i, button):
    return [f"RightClick pic_beibao {i}", f"Click {button}"]

def furthest(s):
    k = 0
    for m in range(1, len(MAPS)):
        if s["ditu_jiesuo"][m - 1]:
            k = m
    return k

def manage(s, keep=0):
    """Wear the better pieces, sell or smelt the rest but `keep` pieces, keep the HP potions stocked."""
    lines = ["Click CancelButton"]
    worn = {KINDS.index(w["leixing"]): score(w) for w in s["zhuangbei"] if w["leixing"] in KINDS}
    best = {}
    for i, p in enumerate(s["beibao"]):
        if p["is_equipment"] and p["leixing"] in KINDS:
            k = KINDS.index(p["leixing"])
            if score(p) > worn.get(k, -1) and score(p) > best.get(k, (-1, 0))[0]:
                best[k] = (score(p), i)
    swapped = {i for _, i in best.values()}
    lines += [f"DoubleClick pic_beibao {i}" for i in sorted(swapped)]
    for i, p in enumerate(s["beibao"]):
        if p["is_equipment"] and i not in swapped:
            if keep > 0:
                keep -= 1
            elif p["pinzhi"] not in KEEP:
                lines += menu(i, "Cmd_maichu")
            else:
                lines += menu(i, "Command1")
    # The books of the character's path are read, the others smelted for smelting points.
    own = {k["mingzi"] for k in s["jineng"] if k["gongfa"] == s["gongfa"]}
    for i, item in enumerate(s["beibao"]):
        if item["leixing"] == "技能书":
            lines += menu(i, "Cmd_shiyong" if item["mingzi"] in own else "Command1")
    hp = slot_of(s, "高级生命药剂")
    if hp >= 0:
        lines += menu(hp, "Cmd_shiyong")
    elif s["guajiyao_count"][0] < 30 and s["jinbi"] > 150000:
        lines += ["Type Txt_jinbibuy 100", "RightClick Pic_jinbi 2", "Click CancelButton"]
    return lines

def idle_settings(extra=()):
    return (["Click Cmd_guajishezhi", "Type Txt_shengming 50", "Click Chk_shengming", "Click Chk_fuben",
             "Click Chk_putong", "Click Chk_youxiu", *extra, "Click Cmd_guajibaocun"])

def idle_on(s, k, wave=1):
    return [f"Click {MAPS[k][1]}", f"Click Opt_shuaguai {wave - 1}", "Click Cmd_kaishiguaji"]

def level(s):
    return int(s["dengji"])

# A new character of 普功, the starter weapon worn.
sim("new", "--gongfa", "1", "--data-dir", DATA, "--seed", "7", when=START)
s = play(["DoubleClick pic_beibao 0"], seed=1)

def round_of_play(s, seed, seconds=3600):
    k = furthest(s)
    # Idle where the monsters give experience; challenge the boss once the level is near its own.
    if k > 0 and level(s) < MAPS[k][2]:
        k -= 1
    lines = manage(s) + idle_settings() + idle_on(s, k) + [f"advance {seconds // 2}"]
    if level(s) >= MAPS[furthest(s)][3] - 1 and slot_of(s, "BOSS挑战卷") >= 0:
        lines += [f"Click {MAPS[furthest(s)][1]}", "Click Cmd_tiaozhanBoss", "Click CancelButton"]
    elif slot_of(s, "BOSS挑战卷") < 0 and s["yuanbao"] >= 6000:
        lines += ["Type Txt_yuanbaobuy 1", "RightClick Pic_yuanbao 4", "Click CancelButton"]
    lines += [f"advance {seconds - seconds // 2}"]
    return play(lines, seed)

seed = 100
for _ in range(2):
    seed += 1
    s = round_of_play(s, seed)

# The save history: a copy as the minute's chore makes it (save.sv and its side record under the time's
# name; the simulator plays with its disk writes off, so none is made by play), then `restore`, which puts
# the game as it stands into the history itself and loads that copy back.
save = os.path.join(DATA, "save")
hist = os.path.join(save, "history")
os.makedirs(hist)
first = time.strftime("%Y%m%d-%H%M%S", time.gmtime(START + game_seconds))
with open(os.path.join(save, "save.sv"), "rb") as f:
    data = f.read()
with open(os.path.join(hist, first + ".sv"), "wb") as f:
    f.write(data)
for name in os.listdir(save):
    if name.startswith("side-") and name.endswith(".json"):
        with open(os.path.join(save, name), "rb") as src, open(os.path.join(hist, first + ".side.json"), "wb") as dst:
            dst.write(src.read())
game_seconds += 600
sim("restore", "--data-dir", DATA, first + ".sv")

# Play until the mine and the ranch are open (level 30) and drops can be enhanced (35), wearing what drops and
# beating the bosses.
s = sim("inspect", "--data-dir", DATA)
rounds = 0
while level(s) < 36 and rounds < 400:
    seed += 1
    rounds += 1
    s = round_of_play(s, seed)
    if rounds % 10 == 0:
        print(f"round {rounds}: level {level(s)}, maps {furthest(s) + 1}, gold {int(s['jinbi'])}, "
              f"ingots {int(s['yuanbao'])}, smelting {int(s['ronglianzhi'])}", file=sys.stderr)
print(f"after {rounds} rounds: level {level(s)}, maps {furthest(s) + 1}", file=sys.stderr)

# What every part of the save holds. A: clear the backpack, buy gold in jars.
lines = manage(s, keep=5) + ["Type Txt_yuanbaobuy 500", "RightClick Pic_yuanbao 5", "Click CancelButton"]
s = play(lines, seed + 1)

# B: open the jars, buy potions for the idle slots and stamina, open and start a plot of every kind (the
# mine's and the ranch's second plots open at level 50), let them ripen and harvest them.
PLOTS = [("Cmd_zhongzhi", 0, "Cmd_shouhuo"), ("Cmd_zhongzhi", 1, "Cmd_shouhuo"),
         ("Cmd_caikuang", 0, "Cmd_shoukuang"), ("Cmd_siyang", 0, "Cmd_chulan")]
lines = ["Click CancelButton"] + menu(slot_of(s, "一罐金币"), "Cmd_shiyong")
for count, ware in ((100, 2), (50, 5), (50, 8), (20, 9)):
    lines += [f"Type Txt_jinbibuy {count}", f"RightClick Pic_jinbi {ware}", "Click CancelButton"]
lines += ["Type Txt_shengwangbuy 5", "RightClick Pic_shengwang 0", "Click CancelButton"]
for button, i, _ in PLOTS:
    lines += [f"Click {button} {i}", "Click CancelButton"] * 2
lines += ["advance 1260"]
for _, i, harvest in PLOTS:
    lines += [f"Click {harvest} {i}", "Click CancelButton"]
s = play(lines, seed + 2)

# C: the idle potion slots, every working slot, the warehouse, offline play and the win-chance floor, then
# plots ripe and running, and idling on when the game closes.
lines = ["Click CancelButton"]
for name in ("高级生命药剂", "高级攻击药剂", "高级防御药剂", "低级经验药剂"):
    lines += menu(slot_of(s, name), "Cmd_shiyong")
for name in ("小麦", "生姜", "土豆"):
    lines += menu(slot_of(s, name), "Cmd_shiyong")
lines += ["Type Txt_zhiyao 5", "Click Cmd_zhiyao"]
for name in ("精铁矿", "铅锡矿", "精金矿"):
    lines += menu(slot_of(s, name), "Cmd_shiyong")
lines += ["Click Cmd_zhizhuang", "Click CancelButton"]
for name in ("鸡", "牛", "羊"):
    lines += menu(slot_of(s, name), "Cmd_shiyong")
lines += ["Click Cmd_ronglian", "Click CancelButton"]
# The enhancement slot takes pieces of level 35 and up only.
spare = sorted((i for i, p in enumerate(s["beibao"]) if p["is_equipment"]), key=lambda i: -s["beibao"][i]["dengji"])
lines += menu(spare[0], "Cmd_shiyong") + menu(slot_of(s, "低级幸运石"), "Cmd_shiyong")
for i in spare[1:3] + [slot_of(s, "中级强化石"), slot_of(s, "桃子"), slot_of(s, "体力药剂")]:
    if i >= 0:
        lines += menu(i, "Cmd_cuncangku")
extra = ["Click Chk_lixian", "Type Txt_lixian 30"] + (["Click Chk_shenglv", "Type Txt_shenglv 55"] if FLOOR else [])
lines += idle_settings(extra)
lines += ["Click Cmd_zhongzhi 0", "Click Cmd_caikuang 0", "advance 660", "Click Cmd_zhongzhi 1", "Click Cmd_siyang 0"]
lines += idle_on(s, furthest(s), wave=3) + ["advance 240"]
final_time = calendar.timegm((2026, 12, 13, 5, 40, 0))
s = play(lines, seed + 3, when=final_time)
# The backup: save.sv copied, as the minute's chore copies it after a save.
with open(os.path.join(save, "save.sv"), "rb") as f:
    data = f.read()
with open(os.path.join(save, "备份.sv"), "wb") as f:
    f.write(data)
# The clock of the start that the folder is loaded with: three hours after the last save.
with open(os.path.join(os.path.dirname(DATA), "wall_clock"), "w") as f:
    f.write(str(final_time + 3 * 3600))
EOF

# Only what a save folder holds: no lock file, no temporary file.
find "$work/game/save" -type f ! \( -name 'save.ini' -o -name '*.sv' -o -name '*.json' -o -name '*.txt' \) -print -delete
mkdir -p "$out"
cp -r "$work/game/save" "$out/save"

# What the current game loads from it, one key of the state a line.
"$tool" "$out" "$(cat "$work/wall_clock")" > "$work/expected.json"
python3 - "$work/expected.json" "$out/expected.json" << 'EOF'
import json, sys
doc = json.load(open(sys.argv[1]))
def lines(obj, indent):
    pad = " " * indent
    items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: " +
             (lines(v, indent + 1) if k in ("loaded", "state") else
              json.dumps(v, ensure_ascii=False, separators=(",", ":")))
             for k, v in obj.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * (indent - 1) + "}"
open(sys.argv[2], "w").write(lines(doc, 1) + "\n")
EOF

# The folder's lines in the manifest, which the corpus test holds every released file to.
saves="$(dirname "$out")"
(cd "$saves" && find "$(basename "$out")" -type f | LC_ALL=C sort | xargs -d '\n' sha256sum) >> "$saves/MANIFEST"
echo "made $out ($(du -sk "$out" | cut -f1) KB); its lines are in $saves/MANIFEST" >&2
