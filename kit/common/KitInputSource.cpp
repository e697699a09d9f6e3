// The program that is at the controls instead of the devices, when there is one.
#include "kit/Kit.h"

namespace {
KitInputSource* currentSource = nullptr;
}

void Kit::setInputSource(KitInputSource* source) {
    currentSource = source;
}

KitInputSource* Kit::inputSource() {
    return currentSource;
}
