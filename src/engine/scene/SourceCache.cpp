/*
 * Reads the text from disk on each call and parses it only when no entry for that path holds equal
 * text; a failed read or parse leaves the entries as they were.
 */
#include "engine/scene/SourceCache.h"

#include <utility>

#include "engine/scene/JsonFile.h"

namespace engine {

Result<SourceCache::Document> SourceCache::read(const std::filesystem::path& path,
                                                std::string_view file) {
  Result<std::string> text = JsonFile::readText(path, file);
  if (!text) return text.errors();
  {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(path);
    if (found != entries_.end() && found->second.text == *text) return found->second.document;
  }
  Result<nlohmann::json> parsed = JsonFile::parse(*text, file);
  if (!parsed) return parsed.errors();
  auto document = std::make_shared<const nlohmann::json>(std::move(*parsed));
  // Parsing ran unlocked, so two threads may both parse one file; the later insert wins, and
  // earlier holders keep their own document.
  const std::lock_guard lock(mutex_);
  entries_.insert_or_assign(path, Entry{std::move(*text), document});
  return Document(std::move(document));
}

}  // namespace engine
