// The bare SDL program on its own, linked with SDL alone.
#include "bench/BareSdlWindow.h"

int main() { return BareSdlWindow(); }
