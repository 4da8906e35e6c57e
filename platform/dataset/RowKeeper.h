#pragma once

namespace ds {

class ClientDataSet;

// Brings a client dataset's rows up to date without reading them all again where it can tell
// what changed since they were read; a dataset given one keeps its rows when closed.
class RowKeeper
{
public:
    virtual ~RowKeeper() = default;

    // Opens the dataset when it is closed and holds no rows, else brings the rows up to date
    // (reading every row again where it cannot tell what changed); the current row stays.
    virtual void bringUpToDate(ClientDataSet& dataSet) = 0;
    // Whether rows read now could be brought up to date later: otherwise a close frees them.
    virtual bool canKeepRows() const = 0;
};

} // namespace ds
