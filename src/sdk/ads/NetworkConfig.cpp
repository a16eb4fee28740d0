/*
 * Turns a JSON text into a checked NetworkConfig or a list of errors. load() reads the file and
 * hands its text to parse(), which fills the configuration through the record types and then
 * checks ranges against the raw JSON. The "formats" object has its own FieldReader, which picks
 * the full-screen or banner settings by format name. Faults gather in one error list through the
 * shared ReadContext, so one pass can report several, and a configuration is returned only when
 * that list is empty.
 */
#include "sdk/ads/NetworkConfig.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/AssetLibrary.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ReadContext.h"
#include "engine/core/RecordType.h"
#include "engine/scene/JsonFile.h"

namespace adsdk {
namespace {

// Compared whole and exactly by isPublishedTestUnit(); checkNetwork() refuses these as failing
// units.
constexpr std::array<std::string_view, 6> kPublishedTestUnits = {
    "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
    "ca-app-pub-3940256099942544/5354046379", "ca-app-pub-3940256099942544/5224354917",
    "ca-app-pub-3940256099942544/9257395921", "ca-app-pub-3940256099942544/3419835294",
};

// Built once, on first use. A field's key here must match the one checkBehaviour() looks up, or
// its range goes unchecked.
const engine::RecordType& fullScreenSettings() {
  static const engine::RecordType type =
      engine::RecordType::define<FormatBehaviour>("full-screen format settings")
          .field("fillRate", &FormatBehaviour::fillRate)
          .field("loadSeconds", &FormatBehaviour::loadSeconds)
          .field("viewSeconds", &FormatBehaviour::viewSeconds)
          .field("expirySeconds", &FormatBehaviour::expirySeconds)
          .field("showFailureRate", &FormatBehaviour::showFailureRate)
          .done();
  return type;
}

// Banners never cover the screen, so viewing, expiry and show failures do not apply.
const engine::RecordType& bannerSettings() {
  static const engine::RecordType type =
      engine::RecordType::define<FormatBehaviour>("banner settings")
          .field("fillRate", &FormatBehaviour::fillRate)
          .field("loadSeconds", &FormatBehaviour::loadSeconds)
          .done();
  return type;
}

/// Reports `key`'s value unless it lies from `min` to `max`.
void checkRange(engine::ReadContext& context, const nlohmann::json& object, const char* key,
                double min, double max) {
  // Looks at the JSON rather than the filled struct, so only values the file really gives are
  // checked. Both ends are allowed: a fillRate of 1 passes, 1.01 is reported.
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return;  // absent, or reported already
  const double value = found->get<double>();
  if (value >= min && value <= max) return;
  auto step = context.at(key);
  std::ostringstream message;
  // The default six digits would print the seed's upper limit, 2147483647, as 2.14748e+09; twelve
  // show it in full.
  message << std::setprecision(12) << "expected a number from " << min << " to " << max
          << ", found " << value;
  context.error(message.str());
}

/// "banner, interstitial, ... or app-open": every format's name, in row order.
std::string formatNameList() {
  std::string list;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    // The last separator is " or ", the earlier ones are commas: three names would give "a, b or
    // c".
    if (i > 0) list += i + 1 == kFormats.size() ? " or " : ", ";
    list += kFormats[i].name;
  }
  return list;
}

void checkBehaviour(engine::ReadContext& context, const nlohmann::json& object) {
  checkRange(context, object, "fillRate", 0.0, 1.0);
  checkRange(context, object, "showFailureRate", 0.0, 1.0);
  checkRange(context, object, "loadSeconds", 0.0, kMaxSeconds);
  checkRange(context, object, "viewSeconds", 0.0, kMaxSeconds);
  // Zero is refused here, unlike for the other times: an ad is refused from its expiry time on, so
  // one that expired at its load could never be shown.
  checkRange(context, object, "expirySeconds", 0.001, kMaxSeconds);
}

}  // namespace
}  // namespace adsdk

namespace engine {

/// The "formats" object of a network configuration: settings by format name.
template <>
struct FieldReader<adsdk::FormatTable> {
  static std::string typeName() { return "an object of settings by format"; }
  // Writes only into the rows the file names, so a format it leaves out keeps what `out` already
  // held.
  static void read(const nlohmann::json& j, adsdk::FormatTable& out, ReadContext& c) {
    if (!j.is_object()) {
      detail::wrongType(j, typeName(), c);
      return;
    }
    for (const auto& [name, settings] : j.items()) {
      auto step = c.at(name);
      const auto format = adsdk::formatNamed(name);
      if (!format) {
        c.error("no such format; use " + adsdk::formatNameList());
        // An unknown name is skipped after its error, so the formats after it are still read and
        // checked.
        continue;
      }
      const RecordType& type =
          adsdk::isFullScreen(*format) ? adsdk::fullScreenSettings() : adsdk::bannerSettings();
      type.fields().readObject(&out[*format], settings, c, type.name());
      if (settings.is_object()) adsdk::checkBehaviour(c, settings);
    }
  }
};

}  // namespace engine

namespace adsdk {
namespace {

// Has to come after the FieldReader specialisation above, since registering "formats" needs it;
// that is why the adsdk namespace is closed and opened again.
const engine::RecordType& networkSettings() {
  static const engine::RecordType type =
      engine::RecordType::define<NetworkConfig>("ad network")
          .field("seed", &NetworkConfig::seed)
          .field("startSeconds", &NetworkConfig::startSeconds)
          .field("lateCloseSeconds", &NetworkConfig::lateCloseSeconds)
          .field("failingUnits", &NetworkConfig::failingUnits)
          .field("formats", &NetworkConfig::formats)
          .done();
  return type;
}

void checkNetwork(engine::ReadContext& context, const nlohmann::json& root,
                  const NetworkConfig& config) {
  checkRange(context, root, "seed", 0.0, 2147483647.0);
  checkRange(context, root, "startSeconds", 0.0, kMaxSeconds);
  checkRange(context, root, "lateCloseSeconds", 0.0, kMaxSeconds);
  auto step = context.at("failingUnits");
  // Goes through the list as read and reports each published identifier at its own index, so two
  // bad entries give two errors.
  for (std::size_t i = 0; i < config.failingUnits.size(); ++i) {
    if (!isPublishedTestUnit(config.failingUnits[i])) continue;
    auto entry = context.at(i);
    context.error("published test identifiers always fill; name another unit");
  }
}

}  // namespace

// Starts each format from the defaults in its kFormats row, so a change there carries over to
// here.
FormatTable NetworkConfig::defaultFormats() {
  FormatTable formats;
  for (const FormatRow& row : kFormats)
    formats[row.format] = row.defaults;
  return formats;
}

engine::Result<NetworkConfig> NetworkConfig::parse(std::string_view text,
                                                   std::string_view fileName) {
  engine::Errors errors;
  engine::NoReferences noReferences;
  const engine::AssetLibrary noAssets;
  engine::ReadContext context(errors, std::string(fileName), "", "ad network", noReferences,
                              noAssets, true);
  const engine::Result<nlohmann::json> parsed = engine::JsonFile::parse(text);
  if (!parsed) {
    const engine::Error& fault = parsed.errors().front();
    context.error(fault.line == 0 ? fault.message : "not valid JSON at " + fault.text());
    return errors;
  }
  const nlohmann::json& root = *parsed;
  NetworkConfig config;
  networkSettings().fields().readObject(&config, root, context, networkSettings().name());
  // Runs even when readObject() has reported faults, so wrong types and bad ranges come out
  // together. A root that is not an object has no keys to check.
  if (root.is_object()) checkNetwork(context, root, config);
  if (!errors.empty()) return errors;
  return config;
}

engine::Result<NetworkConfig> NetworkConfig::load(const std::filesystem::path& path) {
  std::error_code ec;
  // With `ec` a failed lookup does not throw; it gives false, as a directory does, and ends in the
  // same "no such file" error.
  if (!std::filesystem::is_regular_file(path, ec))
    return engine::Error{.file = path.string(), .message = "no such file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return engine::Error{.file = path.string(), .message = "cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  // The path goes along as the file name, so parse errors name the file they come from.
  return parse(text.str(), path.string());
}

bool isPublishedTestUnit(std::string_view unit) {
  return std::find(kPublishedTestUnits.begin(), kPublishedTestUnits.end(), unit) !=
         kPublishedTestUnits.end();
}

}  // namespace adsdk
