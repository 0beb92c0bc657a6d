#pragma once

/** The maker's name and the rights year, as the about box shows them. The maker's web host is
    a setting of the build (CorvaleWebAddresses).
*/
namespace corvale
{
inline constexpr const char* makerName = "Zentrel";
inline constexpr const char* rightsYear = "2026";
} // namespace corvale
