// One libFuzzer program per outside input: the build names the entry function that this one
// calls (VANTOR_FUZZ_ENTRY); the test suite replays its inputs through the same function.

#include "fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vantor::fuzz::FuzzEntries::initialiseProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    VANTOR_FUZZ_ENTRY (data, size);
    return 0;
}
