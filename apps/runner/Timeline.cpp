/*
 * Turns what happens in a run into JSON lines on a stream, and checks each event against the
 * conditions the run waits for. Event methods build a line with beginLine(), offer the event's
 * kind and main field to `until_` and the watches through noteForUntil(), and hand the line to
 * write(). The two halves are independent, so a condition is met even when a filter drops the line
 * or the stream has failed. A condition sees only events reported after it was set, so setUntil()
 * and addWatch() belong before the events they wait for.
 */
#include "runner/Timeline.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

namespace runner {

namespace {

// checkUntil() accepts these kinds and no others, while the event methods spell their kinds out
// themselves (adActivity() even joins "ad-" and `what`). A new kind must be added here too, or it
// is written but cannot be waited for.
constexpr std::array<std::string_view, 19> kEventKinds = {
    "scene-loaded", "activated",     "deactivated", "panel-shown", "preference",
    "link",         "error",         "input",       "input-error", "step",
    "step-failed",  "step-skipped",  "ad-request",  "ad-loaded",   "ad-failed",
    "ad-shown",     "ad-impression", "ad-closed",   "hint",
};

// Microseconds are finer than any frame, and rounding keeps float noise out of diffs.
double roundToMicroseconds(double t) {
  // For example 1/60 s becomes 16666.67, rounds to 16667 and is written as 0.016667.
  return std::round(t * 1e6) / 1e6;
}

}  // namespace

Timeline::Timeline(std::ostream& out) : out_(out), targetName_("the timeline stream") {}

// `out_` binds to the member `file_`, not to the parameter, which has been moved from by then.
Timeline::Timeline(std::ofstream&& file)
    : file_(std::move(file)), out_(file_), targetName_("the timeline file") {}

engine::Result<std::unique_ptr<Timeline>> Timeline::open(std::string_view target) {
  if (target == "-") {
    auto timeline = std::make_unique<Timeline>(std::cout);
    timeline->targetName_ = "stdout";
    return timeline;
  }
  const std::string path(target);
  errno = 0;
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "unknown reason";
    return engine::Error{.message =
                             "cannot open the timeline file '" + path + "' for writing: " + reason};
  }
  auto timeline = std::make_unique<Timeline>(std::move(file));
  timeline->targetName_ = "the timeline file '" + path + "'";
  return timeline;
}

std::span<const std::string_view> Timeline::eventKinds() {
  return kEventKinds;
}

std::optional<std::string> Timeline::checkUntil(std::string_view condition) {
  const std::size_t colon = condition.find(':');
  // Without a colon, `colon` is npos and substr() takes the whole text as the kind.
  const std::string_view kind = condition.substr(0, colon);
  if (std::find(kEventKinds.begin(), kEventKinds.end(), kind) == kEventKinds.end()) {
    std::string known;
    for (std::string_view k : kEventKinds)
      known += (known.empty() ? "" : ", ") + std::string(k);
    return "'" + std::string(kind) + "' is not an event; use one of " + known +
           ", optionally followed by :subject";
  }
  // "link:" has its colon at 4 and a size of 5, so 4 + 1 == 5 marks the empty subject.
  if (colon != std::string_view::npos && colon + 1 == condition.size())
    return "'" + std::string(condition) + "' has an empty subject after the ':'";
  return std::nullopt;
}

void Timeline::addFilter(std::string_view pathPrefix) {
  // "A/B/" means the same objects as "A/B".
  while (pathPrefix.size() > 1 && pathPrefix.back() == '/')
    pathPrefix.remove_suffix(1);
  // A lone "/" keeps its slash, since the loop stops at one character; passesFilters() allows for
  // that.
  filters_.emplace_back(pathPrefix);
}

Timeline::Condition Timeline::Condition::parse(std::string_view condition) {
  Condition parsed;
  const std::size_t colon = condition.find(':');
  parsed.kind = std::string(condition.substr(0, colon));
  // Only the first colon splits, so "error:a:b" waits for the message "a:b". Without a colon the
  // subject stays unset, which matches any subject, unlike a subject that is set but empty.
  if (colon != std::string_view::npos) parsed.subject = std::string(condition.substr(colon + 1));
  return parsed;
}

void Timeline::Condition::note(std::string_view event, std::string_view eventSubject) {
  // An empty kind is the state before setUntil() is called; it must not match, or a run without a
  // condition could stop.
  if (kind.empty() || event != kind) return;
  if (subject && eventSubject != *subject) return;
  reached = true;
}

void Timeline::setUntil(std::string_view condition) {
  // Replaces the whole condition, so `reached` starts again at false.
  until_ = Condition::parse(condition);
}

std::size_t Timeline::addWatch(std::string_view condition) {
  watches_.push_back(Condition::parse(condition));
  // The number is an index into `watches_`; entries are only ever appended, so numbers given out
  // earlier stay valid.
  return watches_.size() - 1;
}

void Timeline::sceneLoaded(double t, std::uint64_t frame, std::string_view name, int buildIndex) {
  auto line = beginLine(t, frame, "scene-loaded");
  line["scene"] = name;
  line["buildIndex"] = buildIndex;
  noteForUntil("scene-loaded", name);
  write(line);
}

void Timeline::objectActivated(double t, std::uint64_t frame, std::string_view path, bool active) {
  const std::string_view event = active ? "activated" : "deactivated";
  // Comes before the filter test, so that an object kept out of the file can still end the wait.
  noteForUntil(event, path);
  if (!passesFilters(path)) return;
  auto line = beginLine(t, frame, event);
  line["path"] = path;
  write(line);
}

void Timeline::panelShown(double t, std::uint64_t frame, std::string_view path) {
  writeEvent(t, frame, "panel-shown", "path", path);
}

void Timeline::preferenceWritten(double t, std::uint64_t frame, std::string_view key, int value) {
  auto line = beginLine(t, frame, "preference");
  line["key"] = key;
  line["value"] = value;
  noteForUntil("preference", key);
  write(line);
}

void Timeline::linkOpened(double t, std::uint64_t frame, std::string_view url) {
  writeEvent(t, frame, "link", "url", url);
}

void Timeline::errorLogged(double t, std::uint64_t frame, std::string_view message) {
  writeEvent(t, frame, "error", "message", message);
}

void Timeline::inputPerformed(double t, std::uint64_t frame, std::string_view description) {
  writeEvent(t, frame, "input", "description", description);
}

void Timeline::inputRefused(double t, std::uint64_t frame, std::size_t line,
                            std::string_view reason) {
  auto json = beginLine(t, frame, "input-error");
  json["line"] = line;
  json["reason"] = reason;
  noteForUntil("input-error", reason);
  write(json);
}

void Timeline::stepFinished(double t, std::uint64_t frame, std::string_view description) {
  writeEvent(t, frame, "step", "description", description);
}

void Timeline::stepFailed(double t, std::uint64_t frame, std::string_view description,
                          std::string_view reason, bool skipped) {
  const std::string_view event = skipped ? "step-skipped" : "step-failed";
  auto line = beginLine(t, frame, event);
  line["description"] = description;
  line["reason"] = reason;
  noteForUntil(event, description);
  write(line);
}

void Timeline::adActivity(double t, std::uint64_t frame, std::string_view what,
                          std::string_view format, std::string_view unit, std::string_view reason,
                          bool nonPersonalised) {
  const std::string event = "ad-" + std::string(what);
  auto line = beginLine(t, frame, event);
  line["format"] = format;
  line["unit"] = unit;
  if (!reason.empty()) line["reason"] = reason;
  if (nonPersonalised) line["nonPersonalised"] = true;
  // The subject is the format and not the unit, so a condition such as "ad-shown:FORMAT" is met by
  // whichever unit shows that format first.
  noteForUntil(event, format);
  write(line);
}

void Timeline::hintShown(double t, std::uint64_t frame, std::string_view text,
                         std::string_view path) {
  auto line = beginLine(t, frame, "hint");
  line["text"] = text;
  line["path"] = path;
  noteForUntil("hint", text);
  write(line);
}

void Timeline::writeEvent(double t, std::uint64_t frame, std::string_view event, const char* key,
                          std::string_view subject) {
  auto line = beginLine(t, frame, event);
  line[key] = subject;
  noteForUntil(event, subject);
  write(line);
}

nlohmann::ordered_json Timeline::beginLine(double t, std::uint64_t frame,
                                           std::string_view event) const {
  // An ordered object keeps its keys as inserted, so every line starts with t, frame and event,
  // followed by the event's own fields.
  nlohmann::ordered_json line;
  line["t"] = roundToMicroseconds(t);
  line["frame"] = frame;
  line["event"] = event;
  return line;
}

void Timeline::noteForUntil(std::string_view event, std::string_view subject) {
  until_.note(event, subject);
  for (Condition& watch : watches_)
    watch.note(event, subject);
}

bool Timeline::passesFilters(std::string_view path) const {
  if (filters_.empty()) return true;
  return std::any_of(filters_.begin(), filters_.end(), [path](const std::string& prefix) {
    if (prefix.empty()) return true;
    if (!path.starts_with(prefix)) return false;
    // The prefix must end at a path boundary. With the prefix "A/B", "A/B" passes by its size and
    // "A/B/C" by the '/' at index 3, but "A/BC" has 'C' there and fails. The test of prefix.back()
    // serves the prefix "/", whose slash is itself the boundary.
    return path.size() == prefix.size() || prefix.back() == '/' || path[prefix.size()] == '/';
  });
}

// After the first failure no further line is attempted, so `writeError_` keeps the first cause and
// the file does not go on after a gap.
void Timeline::write(const nlohmann::ordered_json& line) {
  // A stream without a buffer is a sink: the events only serve --until and --shot.
  if (writeError_ || !out_.rdbuf()) return;
  // Names and messages come from scene data and the OS and may not be valid UTF-8; a
  // replacement character is better than a lost line or a throw.
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n'
       << std::flush;
  // The flush comes before this test, so a failure shows at the line that met it instead of
  // staying hidden in the buffer.
  if (!out_) writeError_ = "cannot write to " + targetName_;
}

}  // namespace runner
