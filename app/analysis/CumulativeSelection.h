#pragma once
// The standard and the ticked samples the cumulative analysis hands over when
// it collects its selection; the distribution and tendency windows read them
// again at every paint, so a later collection changes what they show.
#include <QObject>
#include <vector>

#include "records/FileNode.h"

class CumulativeSelection : public QObject {
public:
    using QObject::QObject;

    T_FILE_NODE standard{};             // all zero, empty name, when none is ticked
    std::vector<T_FILE_NODE> samples;  // in list order
};
