#include "persist/save_history.h"

#include <algorithm>
#include <charconv>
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

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back (H. Hinnant's algorithms):
// no C library call, so neither the locale nor the time zone enters a name.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t y, m, d, hh, mm, ss;
};

Civil CivilFromSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kDay);
    const int64_t rest = seconds - days * kDay;
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {y, m, d, rest / 3600, rest % 3600 / 60, rest % 60};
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

std::string FurthestMap(const GameState& s) {
    int furthest = 0;
    for (int k = 1; k < kMapCount; ++k) {
        if (s.ditu_jiesuo[static_cast<size_t>(k)]) furthest = k;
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
    const int64_t seconds = DaysFromCivil(*y, *mo, *d) * kDay + *h * 3600 + *mi * 60 + *s;
    // A date that does not exist (month 13, 31 April, hour 24) is not a copy's name.
    if (HistoryName(seconds) != name) return std::nullopt;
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
            e.dengji = scratch->dengji;
            e.jinbi = scratch->jinbi;
            e.map = FurthestMap(*scratch);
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
    for (const int64_t t : HistoryCopiesToDrop(Times(ListHistoryNames(game)), now)) {
        const std::filesystem::path copy = HistoryDir(game) / HistoryName(t);
        (void)RemoveFile(copy);
        (void)RemoveFile(CompanionRecordPath(copy));
    }
    return PersistResult::Ok();
}

}  // namespace mochuan
