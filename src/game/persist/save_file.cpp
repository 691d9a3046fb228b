/*
 * Turns a game state into save.sv bytes and back: WriteSaveText gives UTF-8 text, EncodeGbk turns
 * it into code page 936, and RC4 under the settings key enciphers it, with decoding running the
 * same steps backward. ReadSaveFile and BackupSaveFile read at most kMaxSaveBytes and decode into
 * a fresh GameState first, so a bad file changes neither the live state nor the backup. The rest
 * names the save folder's files, fingerprints save bytes, maps side-record names to and from
 * fingerprints, and writes and reads the save.ini flag.
 */
#include "persist/save_file.h"

#include <memory>

#include "persist/atomic_file.h"
#include "persist/gbk.h"
#include "persist/rc4.h"
#include "persist/save_text.h"

namespace mochuan {
namespace {

constexpr std::string_view kFlagText = "#TRUE#\r\n";

// The key's characters in the ANSI code page, as the cipher has always used them.
std::vector<uint8_t> KeyBytes(std::string_view key) {
    // When the key has no GBK form, its UTF-8 bytes are used as they are.
    GbkBytes gbk = EncodeGbk(key);
    if (gbk.ok) return std::move(gbk.bytes);
    return {key.begin(), key.end()};
}

std::string FileName(const std::filesystem::path& path) {
    return path.filename().string();
}

}  // namespace

std::filesystem::path SaveFilePath(const Game& game) {
    return game.save_dir() / "save.sv";
}

std::filesystem::path BackupFilePath(const Game& game) {
    return game.save_dir() / std::filesystem::path(u8"备份.sv");
}

std::filesystem::path FlagFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "save.ini";
}

uint64_t SaveFingerprint(std::span<const uint8_t> bytes) {
    // FNV-1a's 64-bit offset basis and prime; an empty buffer gives back the offset basis itself.
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

namespace {

constexpr std::string_view kRecordPrefix = "side-";
constexpr std::string_view kRecordSuffix = ".json";

}  // namespace

std::filesystem::path SideRecordPath(const std::filesystem::path& save_dir, uint64_t fingerprint) {
    return save_dir / (std::string(kRecordPrefix) + FingerprintHex(fingerprint) + std::string(kRecordSuffix));
}

std::optional<uint64_t> SideRecordFingerprint(std::string_view name) {
    // The name must be exactly 26 characters: 5 for "side-", 16 hex digits and 5 for ".json".
    if (name.size() != kRecordPrefix.size() + 16 + kRecordSuffix.size() || !name.starts_with(kRecordPrefix) ||
        !name.ends_with(kRecordSuffix))
        return std::nullopt;
    uint64_t v = 0;
    for (const char c : name.substr(kRecordPrefix.size(), 16)) {
        int d = -1;
        // Only lowercase hex digits count, so "side-00000000000000ff.json" gives 255 while the
        // same name with "FF" gives nothing.
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<uint64_t>(d);
    }
    return v;
}

std::filesystem::path CompanionRecordPath(const std::filesystem::path& save_file) {
    std::filesystem::path p = save_file;
    // "a.sv" becomes "a.side.json"; any other extension stays, so "a.dat" becomes
    // "a.dat.side.json".
    if (p.extension() == ".sv") p.replace_extension();
    p += ".side.json";
    return p;
}

PersistResult EncodeSaveFile(const GameState& s, std::string_view key, std::vector<uint8_t>& out) {
    // Cleared first, so every failure hands back an empty buffer.
    out.clear();
    if (key.empty()) return PersistResult::Fail("存档密钥为空");
    std::string text;
    if (PersistResult written = WriteSaveText(s, text); !written) {
        written.error = "无法存档：" + written.error;
        return written;
    }
    GbkBytes gbk = EncodeGbk(text);
    if (!gbk.ok) return PersistResult::Fail("无法存档：存档文本" + gbk.error);
    const std::vector<uint8_t> key_bytes = KeyBytes(key);
    Rc4ApplyFromStart(gbk.bytes, key_bytes);
    out = std::move(gbk.bytes);
    return PersistResult::Ok();
}

PersistResult DecodePlainSaveText(std::span<const uint8_t> gbk, GameState& s) {
    const GbkText text = DecodeGbk(gbk);
    if (!text.ok) return PersistResult::Fail("解密后" + text.error);
    return ReadSaveText(text.utf8, s);
}

PersistResult DecodeSaveFile(std::span<const uint8_t> bytes, std::string_view key, GameState& s) {
    if (key.empty()) return PersistResult::Fail("存档密钥为空");
    // Deciphered in a copy: the caller's bytes stay enciphered.
    std::vector<uint8_t> plain(bytes.begin(), bytes.end());
    const std::vector<uint8_t> key_bytes = KeyBytes(key);
    Rc4ApplyFromStart(plain, key_bytes);
    return DecodePlainSaveText(plain, s);
}

PersistResult ReadSaveFile(Game& game, const std::filesystem::path& path) {
    // The guard clears dudang_zhong again on every return below.
    ScopedFlag guard(game.state.session.dudang_zhong);
    const FileBytes file = ReadWholeFile(path, kMaxSaveBytes);
    if (file.missing) {
        PersistResult result;
        result.file_missing = true;
        return result;
    }
    if (!file.ok) return PersistResult::Fail(file.error);
    // An empty file is not "no save": it is a save that was lost, and the backup may still hold the game.
    if (file.bytes.empty()) return PersistResult::Fail("存档文件 " + FileName(path) + " 是空的");

    // The file builds a fresh saved game; only what its tolerant last rows lack keeps its value in play.
    auto loaded = std::make_unique<GameState>();
    // Runs before the decode, so the rows the file does hold overwrite whatever this carried over.
    KeepTolerantValues(game.state, *loaded);
    if (PersistResult read = DecodeSaveFile(file.bytes, game.settings.cipher_key, *loaded); !read) {
        return PersistResult::Fail("存档文件 " + FileName(path) + " 已损坏：" + read.error);
    }
    // Only the SavedGame part of the state is replaced; the rest of GameState keeps its values.
    static_cast<SavedGame&>(game.state) = std::move(static_cast<SavedGame&>(*loaded));
    game.state.session.beibao_full_noticed = false;
    PersistResult read = PersistResult::Ok();
    read.fingerprint = SaveFingerprint(file.bytes);
    return read;
}

PersistResult BackupSaveFile(Game& game) {
    const std::filesystem::path source = SaveFilePath(game);
    const FileBytes file = ReadWholeFile(source, kMaxSaveBytes);
    if (file.missing) return PersistResult::Fail("没有存档文件 save.sv，备份未更新");
    if (!file.ok) return PersistResult::Fail(file.error + "，备份未更新");
    if (file.bytes.empty()) return PersistResult::Fail("存档文件 save.sv 是空的，备份未更新");
    auto scratch = std::make_unique<GameState>();
    // The bytes are decoded only as a check; the backup receives the file's bytes unchanged.
    if (PersistResult check = DecodeSaveFile(file.bytes, game.settings.cipher_key, *scratch); !check) {
        return PersistResult::Fail("存档文件 save.sv 已损坏（" + check.error + "），备份未更新");
    }
    return WriteFileAtomically(BackupFilePath(game), file.bytes);
}

PersistResult WriteFlagFile(const std::filesystem::path& save_dir) {
    if (PersistResult dir = EnsureDirectory(save_dir); !dir) return dir;
    return WriteFileAtomically(
        FlagFilePath(save_dir),
        std::span(reinterpret_cast<const uint8_t*>(kFlagText.data()), kFlagText.size()));
}

bool ReadFlagFile(const std::filesystem::path& save_dir) {
    const FileBytes file = ReadWholeFile(FlagFilePath(save_dir));
    // A missing or unreadable flag file counts as no character.
    if (!file.ok) return false;
    std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    // Trailing CR, LF and spaces and leading spaces are trimmed, so "#TRUE#\r\n" and " #TRUE# "
    // both count as the flag.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text == "#TRUE#";
}

}  // namespace mochuan
