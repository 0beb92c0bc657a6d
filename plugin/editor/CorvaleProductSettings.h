#pragma once

/** Settings of the product that the build may change: the maker's web host (the editor's web
    addresses and the about box's address live under it), its name and the rights year.
*/
#ifndef VANTOR_MAKER_WEB_HOST
    #define VANTOR_MAKER_WEB_HOST "www.zentrel.com"
#endif

namespace corvale
{
inline constexpr const char* makerWebHost = VANTOR_MAKER_WEB_HOST;
inline constexpr const char* makerName = "Zentrel";
inline constexpr const char* rightsYear = "2026";
} // namespace corvale
