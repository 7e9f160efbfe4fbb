#pragma once
// A generated catalogue for the benchmarks that read and write catalogues: categories of
// designs with colours, pictures, cut-outs and backgrounds in a repeating pattern.
#include "app/records/CategoryHolder.h"

class SampleCatalogue {
public:
    static CategoryHolder Make(int categories, int designsPerCategory);
};
