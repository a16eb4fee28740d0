#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace runner {

/// What a headless run did, one JSON object per line:
/// `{"t": <game seconds>, "frame": <n>, "event": "<kind>", ...fields}`. Every line is flushed
/// as it is written, so a run that crashes keeps its timeline up to the crash. Also decides
/// when the run has seen the event that `--until` waits for. Never throws.
class Timeline {
 public:
  /// Writes to `out`, which must outlive this object.
  explicit Timeline(std::ostream& out);

  /// Writes to `file` and owns it; `file` should be open.
  explicit Timeline(std::ofstream&& file);

  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

  /// A timeline on stdout for "-", else on the file `target`, created or truncated. A file
  /// that cannot be opened gives a message naming it and the reason.
  static engine::Result<std::unique_ptr<Timeline>> open(std::string_view target);

  /// The event kinds a timeline writes, in the order of the methods below.
  static std::span<const std::string_view> eventKinds();

  /// What is wrong with an `--until` condition (`kind` or `kind:subject`), or nothing when it is
  /// usable: the kind must be one of eventKinds() and a subject, when given, not empty.
  static std::optional<std::string> checkUntil(std::string_view condition);

  /// Writes activation events only for objects at or under one of the added paths ("A/B"
  /// takes "A/B" and "A/B/C", not "A/BC"). With none added, all are written.
  void addFilter(std::string_view pathPrefix);

  /// Waits for an event of `kind`, or of `kind` whose main field (scene name, path, key, url,
  /// message, description, reason, ad format or hint text) equals `subject` when the condition is
  /// `kind:subject`. Events count whether or not a filter keeps them out of the file. An empty
  /// condition waits for nothing.
  void setUntil(std::string_view condition);

  /// Whether an event matching setUntil() has been reported; stays true once it is.
  bool untilReached() const { return until_.reached; }

  /// Also waits for `condition` (as setUntil() takes it) and returns its number for
  /// watchReached(); any number of watches may be set.
  std::size_t addWatch(std::string_view condition);
  /// Whether an event matching watch `id` has been reported; stays true once it is.
  bool watchReached(std::size_t id) const { return watches_[id].reached; }

  /// The first write that failed (disk full, closed pipe), naming the target; nothing while
  /// every line has been written.
  const std::optional<std::string>& writeError() const { return writeError_; }

  /// "scene-loaded" with "scene" and "buildIndex".
  void sceneLoaded(double t, std::uint64_t frame, std::string_view name, int buildIndex);

  /// "activated" or "deactivated" with "path", subject to the filters.
  void objectActivated(double t, std::uint64_t frame, std::string_view path, bool active);

  /// "panel-shown" with "path".
  void panelShown(double t, std::uint64_t frame, std::string_view path);

  /// "preference" with "key" and "value".
  void preferenceWritten(double t, std::uint64_t frame, std::string_view key, int value);

  /// "link" with "url".
  void linkOpened(double t, std::uint64_t frame, std::string_view url);

  /// "error" with "message".
  void errorLogged(double t, std::uint64_t frame, std::string_view message);

  /// "input" with "description".
  void inputPerformed(double t, std::uint64_t frame, std::string_view description);

  /// "input-error" with "line" (of the input script) and "reason".
  void inputRefused(double t, std::uint64_t frame, std::size_t line, std::string_view reason);

  /// "step" with "description": a walkthrough step finished.
  void stepFinished(double t, std::uint64_t frame, std::string_view description);

  /// "step-failed" (or "step-skipped" for an optional step) with "description" and
  /// "reason".
  void stepFailed(double t, std::uint64_t frame, std::string_view description,
                  std::string_view reason, bool skipped);

  /// What the simulated ad network did: "ad-request", "ad-loaded", "ad-failed", "ad-shown",
  /// "ad-impression" or "ad-closed" for `what` "request", "loaded", "failed", "shown",
  /// "impression" or "closed" (anything else is written as "ad-<what>"), with "format" and
  /// "unit", "reason" when there is one, and "nonPersonalised": true on a request that asked
  /// for non-personalised ads. The format is the subject for setUntil().
  void adActivity(double t, std::uint64_t frame, std::string_view what, std::string_view format,
                  std::string_view unit, std::string_view reason, bool nonPersonalised = false);

  /// "hint" with "text" (the subject for setUntil()) and "path": the task hint the player
  /// is shown changed to this one.
  void hintShown(double t, std::uint64_t frame, std::string_view text, std::string_view path);

 private:
  nlohmann::ordered_json beginLine(double t, std::uint64_t frame, std::string_view event) const;
  /// A line whose one field `key` is also the event's subject for --until.
  void writeEvent(double t, std::uint64_t frame, std::string_view event, const char* key,
                  std::string_view subject);
  void noteForUntil(std::string_view event, std::string_view subject);
  bool passesFilters(std::string_view path) const;
  void write(const nlohmann::ordered_json& line);

  // Declared before out_, which refers to it when the timeline owns a file.
  std::ofstream file_;
  std::ostream& out_;
  std::string targetName_;
  std::vector<std::string> filters_;
  /// An event kind, and a subject when one is asked for.
  struct Condition {
    std::string kind;
    std::optional<std::string> subject;
    bool reached = false;

    static Condition parse(std::string_view condition);
    void note(std::string_view event, std::string_view eventSubject);
  };
  Condition until_;
  std::vector<Condition> watches_;
  std::optional<std::string> writeError_;
};

}  // namespace runner
