/*
 * Anchors the abstract filter base by defining its virtual destructor here.
 */
#include "plugin/engine/BrevinFilter.h"

namespace brevin
{

BrevinFilter::~BrevinFilter() = default;

} // namespace brevin
