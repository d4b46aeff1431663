// A painted nail layer (NailsLeft<c>.png, NailsRight<c>.png of the data folder), as the nail salon loads it.
#include "fuzz/FuzzTarget.h"
#include "fuzz/PngMutator.h"
#include "fuzz/Upload.h"

FUZZ_TARGET(nails_texture) { return fuzz::painted_layer(data, size); }
