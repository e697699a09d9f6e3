// What `vortane-datagen --list` prints, built and run while the build is configured, before the
// generator itself exists.
#include "tools/datagen/Outputs.h"

int main() {
    listOutputs();
    return 0;
}
