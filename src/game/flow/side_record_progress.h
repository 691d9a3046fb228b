// The side record's progress part: the samples of the chart as JSON rows, written and read through their
// descriptions. Saves written before the side record kept them in save/progress.txt, which a load still reads
// once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/game_state.h"
#include "saved/saved_field.h"

namespace mochuan {

/// `progress.txt` in a save folder.
std::filesystem::path ProgressFilePath(const std::filesystem::path& save_dir);

/// The side file's text: a header line ("mochuan-progress 1 MINUTE JINGYAN"), then one line a sample ("m
/// MINUTE DENGJI JINGYAN JINBI" or "h …").
std::string ProgressText(const ProgressLog& log, double jingyan_now);

/// The log a text holds; nothing when it is not whole and sane.
std::optional<ProgressLog> ParseProgress(std::string_view text);

/// A log as the side record keeps it: a JSON object of the log's minute, the experience won by every
/// start (`jingyan_before`) and the samples as rows [minute, dengji, jingyan, jinbi]. The samples are most of
/// a save's side record, so the text is written directly, each number in its shortest form that reads back
/// the same.
void WriteProgress(const ProgressLog& log, JsonOut& out);

/// The log an object holds. What cannot be taken (a figure of the wrong kind, a sample out of order or after
/// the log's minute, samples beyond what the log keeps) is skipped alone and noted under `where`.
ProgressLog ReadProgress(const nlohmann::json& j, ReadNotes& notes, std::string_view where);

/// The same as text and as JSON, with `jingyan` as the experience of every start (for tests and tools).
std::string ProgressJsonText(const ProgressLog& log, double jingyan);
nlohmann::json ProgressJson(const ProgressLog& log, double jingyan);

}  // namespace mochuan
