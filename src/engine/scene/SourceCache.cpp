#include "engine/scene/SourceCache.h"

#include <utility>

#include "engine/scene/JsonFile.h"

namespace engine {

SourceCache::Read SourceCache::read(const std::filesystem::path& path) {
  std::string text;
  if (auto failure = JsonFile::readText(path, text)) return {nullptr, std::move(failure->error)};
  {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(path);
    if (found != entries_.end() && found->second.text == text) return {found->second.document, {}};
  }
  JsonFile::Result parsed = JsonFile::parse(text);
  if (!parsed.value) return {nullptr, std::move(parsed.error)};
  auto document = std::make_shared<const nlohmann::json>(std::move(*parsed.value));
  const std::lock_guard lock(mutex_);
  entries_.insert_or_assign(path, Entry{std::move(text), document});
  return {std::move(document), {}};
}

}  // namespace engine
