// One input for the save-file loader, shared by the libFuzzer target and the test that replays its corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "flow/side_record.h"
#include "flow/side_record_offline.h"
#include "flow/side_record_plots.h"
#include "flow/side_record_progress.h"
#include "persist/gbk.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "persist/save_text.h"
#include "progress/progress_log.h"

namespace mochuan::fuzz {

/// Feeds one of the other files the game reads to its reader; `kind` picks which: the side record, the old
/// settings file, the old plots file, the old progress file, or a name in the history folder. Returns the
/// promise the reader broke: a side record it takes must write the same text again.
inline std::optional<std::string> RunSideCase(unsigned kind, std::span<const uint8_t> body) {
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    switch (kind % 5) {
        case 0: {
            std::string why;
            const std::optional<SideRecord> r = ParseSideRecord(text, why);
            if (!r)
                return why.empty() ? std::optional<std::string>("a refused record without a reason")
                                   : std::nullopt;
            const std::string again = SideRecordText(*r);
            std::string why_again;
            const std::optional<SideRecord> r2 = ParseSideRecord(again, why_again);
            if (!r2) return "a record taken does not read again: " + why_again;
            if (SideRecordText(*r2) != again) return "a record's second round trip changes it";
            for (const WorkingSlotContent& slot : r->workbench) {
                if (!slot.item.empty() && !EncodeGbk(slot.item.mingzi).ok)
                    return "a slot's name the save cannot hold";
            }
            return std::nullopt;
        }
        case 1:
            (void)ParseSettings(text);
            return std::nullopt;
        case 2:
            (void)ParsePlotFile(text, 0x0123456789abcdefULL);
            return std::nullopt;
        case 3:
            (void)ParseProgress(text);
            return std::nullopt;
        default:
            if (const std::optional<int64_t> t = HistoryTime(text); t && HistoryName(*t) != text)
                return "a history name that does not name its own time";
            return std::nullopt;
    }
}

/// Feeds one input to the loader. The first byte picks the way in: below 0x80, even, the rest is a save.sv
/// (enciphered); odd, the rest is the deciphered code-page-936 text, so that the fuzzer reaches the row
/// reader directly. From 0x80 on, the rest goes to the reader of another file the game reads (`RunSideCase`).
/// Returns the promise the loader broke, if any (crashes and sanitizer reports speak for themselves):
/// a failure has a one-line message; a file that loads saves again, and that text loads to the same text.
inline std::optional<std::string> RunLoadCase(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    if (data[0] >= 0x80) return RunSideCase(data[0] & 0x7f, std::span<const uint8_t>(data + 1, size - 1));
    const bool plain = (data[0] & 1) != 0;
    const std::span<const uint8_t> body(data + 1, size - 1);
    auto state = std::make_unique<GameState>();
    const PersistResult read =
        plain ? DecodePlainSaveText(body, *state) : DecodeSaveFile(body, "qorvatlenk", *state);
    if (!read.ok) {
        if (read.error.empty()) return "a failure without a message";
        if (read.error.find('\n') != std::string::npos) return "an error message of more than one line";
        return std::nullopt;
    }
    std::string text;
    if (const PersistResult w = WriteSaveText(*state, text); !w.ok)
        return "a loaded state does not save: " + w.error;
    if (const GbkBytes gbk = EncodeGbk(text); !gbk.ok)
        return "a loaded text does not encode again: " + gbk.error;
    auto again = std::make_unique<GameState>();
    if (const PersistResult r = ReadSaveText(text, *again); !r.ok)
        return "a saved text does not load: " + r.error;
    std::string text_again;
    if (!WriteSaveText(*again, text_again).ok || text_again != text)
        return "a second round trip changes the text";
    return std::nullopt;
}

}  // namespace mochuan::fuzz
