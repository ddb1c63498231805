// Built only by the test below: a target that names another library's internal header.
#include "readout/ReadOut.h"
