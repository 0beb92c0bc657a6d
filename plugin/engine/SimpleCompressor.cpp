#include "plugin/engine/SimpleCompressor.h"

namespace brevin
{

SimpleCompressor::~SimpleCompressor() = default;

} // namespace brevin
