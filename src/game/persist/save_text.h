// The plain text of the save file: 33 kinds of comma-separated rows in a fixed order (UTF-8 here; the
// file edge converts it to code page 936 and enciphers it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "persist/persist_result.h"
#include "persist/single_text.h"

namespace mochuan {

/// The first row kind whose values may be missing or unreadable: a file that stops early still loads.
inline constexpr int kFirstTolerantRow = 27;

/// Writes the plain text of the save file for `s` into `out`, every row ending in CR LF. Fails only when the
/// state itself is out of range (`beibao_last` above 119, `gongfa` above 4).
PersistResult WriteSaveText(const GameState& s, std::string& out);

/// Reads the plain text into `s`, row by row. Rows 1..26 must be complete and well formed; from row 27 on a
/// missing or unreadable value keeps what `s` held. On failure `s` is partly overwritten (callers read into a
/// copy) and the message names the line, the value and the problem.
PersistResult ReadSaveText(std::string_view text, GameState& s);

/// Gives `fresh` the values `current` holds in the rows from `kFirstTolerantRow` on, so that a file lacking
/// them leaves them as they were in play while every other field comes from the file alone.
void KeepTolerantValues(const GameState& current, GameState& fresh);

}  // namespace mochuan
