/*
 * Writes and reads a comment as a version number followed by its four fields; both operators must
 * keep the same order.
 */
#include "chart/objects/signal/Comment.h"

namespace {

constexpr int kVersion = 1;

}  // namespace

CArchive& operator<<(CArchive& archive, const CComment& comment) {
    return archive << kVersion << comment.x << comment.y << comment.text << comment.style;
}

CArchive& operator>>(CArchive& archive, CComment& comment) {
    int version = 0;
    return archive >> version >> comment.x >> comment.y >> comment.text >> comment.style;
}
