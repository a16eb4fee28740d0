#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/scene/ComponentRegistry.h"

namespace game::test {

/// What scene data may fill in and call on a script type: its fields after "enabled", in
/// order, comma-separated ("" for none), and its operations ("none" for none).
struct ScriptTable {
  const char* type;
  const char* fields;
  const char* operations;
};

/// Each of `tables` is registered, creatable, and publishes exactly its fields and
/// operations.
inline void expectScriptTables(const engine::ComponentRegistry& registry,
                               const std::vector<ScriptTable>& tables) {
  for (const ScriptTable& t : tables) {
    SCOPED_TRACE(t.type);
    const engine::ComponentType* type = registry.find(t.type);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->creatable());
    EXPECT_EQ(type->fieldNames(), std::string("enabled") + (*t.fields ? ", " : "") + t.fields);
    EXPECT_EQ(type->operationNames(), t.operations);
  }
}

}  // namespace game::test
