/*
 * Stores and loads a node through one field sequence, whose order is the archive layout.
 */
#include "record/Node.h"

#include "platform/base/Archive.h"

void CNode::Serialize(CArchive& archive) {
    std::int32_t version = 1;
    archive.Exchange(version, name, id, partner);
    for (double& parameter : parameters)
        archive.Exchange(parameter);
    archive.Exchange(parameter5, parameter6);
}
