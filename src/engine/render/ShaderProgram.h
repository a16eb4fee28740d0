#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace render {

/// A linked vertex and fragment shader pair. Needs a current GL context for its life.
class ShaderProgram {
 public:
  /// Compiles both stages, each prefixed with `header` (the backend's version line), and
  /// links them; or returns the compiler's or linker's log, naming the stage.
  static engine::Result<ShaderProgram> build(std::string_view header, std::string_view vertexSource,
                                             std::string_view fragmentSource);
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  void use() const;
  /// The location of uniform `name`, -1 if the program has none by that name (the
  /// compiler drops unused ones).
  int uniform(const char* name) const;

 private:
  explicit ShaderProgram(unsigned id) : id_(id) {}
  unsigned id_ = 0;
};

}  // namespace render
