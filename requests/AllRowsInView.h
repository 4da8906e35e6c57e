#pragma once

namespace ds {
class ClientDataSet;
}

namespace requests {

// Every row the dataset holds in view while it lives; the filter comes back after. Only for a
// dataset that is browsing: switching the filter would post a row being edited.
class AllRowsInView final
{
public:
    explicit AllRowsInView(ds::ClientDataSet& dataSet);
    ~AllRowsInView();
    AllRowsInView(const AllRowsInView&) = delete;
    AllRowsInView& operator=(const AllRowsInView&) = delete;

private:
    ds::ClientDataSet& m_dataSet;
    bool m_filtered;
};

} // namespace requests
