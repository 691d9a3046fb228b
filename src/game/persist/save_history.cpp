#include "persist/save_history.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <memory>

#include "persist/atomic_file.h"
#include "persist/save_file.h"
#include "world/maps.h"

namespace mochuan {
namespace {

constexpr std::string_view kExtension = ".sv";
constexpr int64_t kDay = 24 * 3600;
// "YYYYMMDD-HHMMSS.sv"
constexpr size_t kNameLength = 18;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

struct Civil {
    int64_t y, m, d, hh, mm, ss;
};

// The UTC date and time of `seconds` since 1970: the calendar of the standard library, with neither the
// locale nor the time zone entering a name.
Civil CivilFromSeconds(int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds t{std::chrono::seconds{seconds}};
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> time{t - day};
    return {static_cast<int>(ymd.year()),     static_cast<unsigned>(ymd.month()),
            static_cast<unsigned>(ymd.day()), time.hours().count(),
            time.minutes().count(),           time.seconds().count()};
}

// Seconds since 1970 of a UTC date and time; nothing for a date that does not exist (month 13, 31 April).
std::optional<int64_t> SecondsOfCivil(int64_t y, int64_t m, int64_t d, int64_t hh, int64_t mm, int64_t ss) {
    using namespace std::chrono;
    const year_month_day ymd{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)},
                             day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd}.time_since_epoch().count() * kDay + hh * 3600 + mm * 60 + ss;
}

// `value` as exactly `width` digits.
void AppendDigits(std::string& out, int64_t value, int width) {
    std::string digits(static_cast<size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i) {
        digits[static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

std::optional<int64_t> Digits(std::string_view text) {
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The band of a copy of age `age`; nothing when it is older than the last band.
std::optional<size_t> BandOf(int64_t age) {
    for (size_t b = 0; b < kHistoryBands.size(); ++b) {
        if (age < kHistoryBands[b].max_age) return b;
    }
    return std::nullopt;
}

std::vector<int64_t> Times(const std::vector<std::string>& names) {
    std::vector<int64_t> times;
    for (const std::string& name : names) times.push_back(*HistoryTime(name));
    return times;
}

// Whether `bytes` decode as a whole game; the reason when not.
PersistResult CheckDecodes(const Game& game, std::span<const uint8_t> bytes, GameState& scratch) {
    if (bytes.empty()) return PersistResult::Fail("存档是空的");
    return DecodeSaveFile(bytes, game.settings.cipher_key, scratch);
}

// The name of the copy whose companion record is `name` ("….side.json"); nothing for any other name.
std::optional<std::string> CopyOfRecord(std::string_view name) {
    constexpr std::string_view kRecord = ".side.json";
    if (!name.ends_with(kRecord)) return std::nullopt;
    std::string copy(name.substr(0, name.size() - kRecord.size()));
    copy += kExtension;
    if (!HistoryTime(copy)) return std::nullopt;
    return copy;
}

// Removes the copies of `drop` and then their records, with a flush of the folder after each step: the
// removals of one folder reach the disk in no set order until it is flushed, and a copy that outlived its
// record would restore without its plots, working slots and chart. A record left alone by a cut between the
// two steps (or by a copy that failed to be written after it) goes with the next thinning.
void ThinHistory(const Game& game, std::span<const int64_t> drop) {
    FileLayer& files = Files();
    const std::filesystem::path dir = HistoryDir(game);
    for (const int64_t t : drop) (void)RemoveFile(dir / HistoryName(t));
    if (!drop.empty()) files.SyncDir(dir);
    const std::vector<std::string> names = files.List(dir);
    bool removed = false;
    for (const std::string& name : names) {
        const std::optional<std::string> copy = CopyOfRecord(name);
        if (!copy || std::binary_search(names.begin(), names.end(), *copy)) continue;
        removed = RemoveFile(dir / name).ok || removed;
    }
    if (removed) files.SyncDir(dir);
}

std::string FurthestMap(const World& world) {
    int furthest = 0;
    for (int k = 0; k < kMapCount; ++k) {
        if (MapOpen(world, k)) furthest = k;
    }
    return std::string(kMaps[static_cast<size_t>(furthest)].name);
}

}  // namespace

std::filesystem::path HistoryDir(const Game& game) {
    return game.save_dir() / "history";
}

std::string HistoryName(int64_t seconds) {
    const Civil c = CivilFromSeconds(seconds);
    std::string out;
    AppendDigits(out, c.y, 4);
    AppendDigits(out, c.m, 2);
    AppendDigits(out, c.d, 2);
    out += '-';
    AppendDigits(out, c.hh, 2);
    AppendDigits(out, c.mm, 2);
    AppendDigits(out, c.ss, 2);
    out += kExtension;
    return out;
}

std::optional<int64_t> HistoryTime(std::string_view name) {
    if (name.size() != kNameLength || name[8] != '-' || !name.ends_with(kExtension)) return std::nullopt;
    const auto y = Digits(name.substr(0, 4)), mo = Digits(name.substr(4, 2)), d = Digits(name.substr(6, 2));
    const auto h = Digits(name.substr(9, 2)), mi = Digits(name.substr(11, 2)), s = Digits(name.substr(13, 2));
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    const std::optional<int64_t> seconds = SecondsOfCivil(*y, *mo, *d, *h, *mi, *s);
    // A date or time that does not exist (month 13, 31 April, hour 24) is not a copy's name.
    if (!seconds || HistoryName(*seconds) != name) return std::nullopt;
    return seconds;
}

std::string HistoryTimeText(int64_t seconds) {
    const Civil c = CivilFromSeconds(seconds);
    std::string out;
    AppendDigits(out, c.y, 4);
    out += '-';
    AppendDigits(out, c.m, 2);
    out += '-';
    AppendDigits(out, c.d, 2);
    out += ' ';
    AppendDigits(out, c.hh, 2);
    out += ':';
    AppendDigits(out, c.mm, 2);
    out += ':';
    AppendDigits(out, c.ss, 2);
    return out;
}

bool HistoryCopyDue(std::span<const int64_t> times, int64_t now) {
    const int64_t slot = kHistoryBands[0].slot;
    return std::none_of(times.begin(), times.end(),
                        [&](int64_t t) { return FloorDiv(t, slot) == FloorDiv(now, slot); });
}

std::vector<int64_t> HistoryCopiesToDrop(std::span<const int64_t> times, int64_t now) {
    // The newest copy of each (band, slot).
    std::map<std::pair<size_t, int64_t>, int64_t> newest;
    std::vector<int64_t> drop;
    for (const int64_t t : times) {
        const std::optional<size_t> band = BandOf(std::max<int64_t>(now - t, 0));
        if (!band) {
            drop.push_back(t);
            continue;
        }
        const auto key = std::make_pair(*band, FloorDiv(t, kHistoryBands[*band].slot));
        const auto [it, inserted] = newest.emplace(key, t);
        if (inserted) continue;
        drop.push_back(std::min(it->second, t));
        it->second = std::max(it->second, t);
    }
    std::sort(drop.begin(), drop.end());
    return drop;
}

std::vector<std::string> ListHistoryNames(const Game& game) {
    std::vector<std::string> names;
    for (std::string& name : Files().List(HistoryDir(game))) {
        if (HistoryTime(name)) names.push_back(std::move(name));
    }
    return names;
}

std::vector<HistoryEntry> ReadHistory(const Game& game) {
    std::vector<HistoryEntry> entries;
    auto scratch = std::make_unique<GameState>();
    const std::vector<std::string> names = ListHistoryNames(game);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        HistoryEntry e;
        e.name = *it;
        e.time = *HistoryTime(e.name);
        const FileBytes file = ReadWholeFile(HistoryDir(game) / e.name, kMaxSaveBytes);
        PersistResult read =
            file.ok ? CheckDecodes(game, file.bytes, *scratch) : PersistResult::Fail(file.error);
        e.ok = read.ok;
        if (read) {
            e.dengji = scratch->character.dengji;
            e.jinbi = scratch->character.jinbi;
            e.map = FurthestMap(scratch->world);
        } else {
            e.error = read.error;
        }
        *scratch = GameState{};
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<std::filesystem::path> HistoryCopyPath(const Game& game, std::string_view name) {
    const std::vector<std::string> names = ListHistoryNames(game);
    if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
    return HistoryDir(game) / std::string(name);
}

PersistResult AddToHistory(Game& game, std::span<const uint8_t> bytes, std::span<const uint8_t> record) {
    auto scratch = std::make_unique<GameState>();
    if (PersistResult check = CheckDecodes(game, bytes, *scratch); !check)
        return PersistResult::Fail("存档已损坏（" + check.error + "），未存入历史");
    if (PersistResult dir = EnsureDirectory(HistoryDir(game)); !dir) return dir;
    const std::vector<std::string> names = ListHistoryNames(game);
    int64_t when = game.settings.wall_clock();
    while (std::binary_search(names.begin(), names.end(), HistoryName(when))) ++when;
    const std::filesystem::path copy = HistoryDir(game) / HistoryName(when);
    // The record first, as in the save folder: a copy never stands without the record it was made with.
    if (!record.empty()) {
        if (PersistResult r = WriteFileAtomically(CompanionRecordPath(copy), record); !r) return r;
    }
    return WriteFileAtomically(copy, bytes);
}

PersistResult KeepHistory(Game& game) {
    const int64_t now = game.settings.wall_clock();
    if (!HistoryCopyDue(Times(ListHistoryNames(game)), now)) return PersistResult::Ok();
    const FileBytes file = ReadWholeFile(SaveFilePath(game), kMaxSaveBytes);
    if (!file.ok) return PersistResult::Fail(file.missing ? "没有存档文件 save.sv" : file.error);
    const FileBytes record =
        ReadWholeFile(SideRecordPath(game.save_dir(), SaveFingerprint(file.bytes)), 16u << 20);
    if (PersistResult added =
            AddToHistory(game, file.bytes, record.ok ? record.bytes : std::vector<uint8_t>{});
        !added)
        return added;
    // Thinned only after a good copy: while save.sv cannot be copied, the older copies all stay.
    ThinHistory(game, HistoryCopiesToDrop(Times(ListHistoryNames(game)), now));
    return PersistResult::Ok();
}

}  // namespace mochuan
