#include "platform/engine/Material.h"

// Material is plain data; the file keeps the one header/source pair per type.
