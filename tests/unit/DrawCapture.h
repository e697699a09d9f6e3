// The draw calls one step of a test made, picked out of the headless kit's record of the frame.
#pragma once

#include "kit/headless/HeadlessKit.h"

#include <cstddef>
#include <vector>

class DrawCapture {
  public:
    DrawCapture() : start(HeadlessKit::pendingDraws().size()) {}

    std::vector<HeadlessKit::DrawCall> calls() const {
        const auto& all = HeadlessKit::pendingDraws();
        return {all.begin() + static_cast<std::ptrdiff_t>(start), all.end()};
    }
    std::vector<HeadlessKit::DrawCall> of(HeadlessKit::Op op) const {
        std::vector<HeadlessKit::DrawCall> picked;
        for (const auto& call : calls())
            if (call.op == op) picked.push_back(call);
        return picked;
    }

  private:
    std::size_t start;
};
