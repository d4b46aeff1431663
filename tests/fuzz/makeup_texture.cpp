// A painted makeup layer (Makeup<c>.png of the data folder), as the makeup scene loads it.
#include "fuzz/FuzzTarget.h"
#include "fuzz/PngMutator.h"
#include "fuzz/Upload.h"

FUZZ_TARGET(makeup_texture) { return fuzz::painted_layer(data, size); }
