#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/pages/ChartPropertyPage.h"
#include "chart/control/pages/PageResources.h"
#include "platform/win/ListBox.h"

/// A page that lists the named diagrams or signals of the control, and edits the selected ones together.
///
/// It keeps a record of each object, and writes all records back when it is applied. A Description has a `name`, and
/// a function `Pair(a, b, visit)` that calls `visit` with each pair of fields. The fields are std::optional: in the
/// values that the page shows, none stands for a setting in which the selected objects differ.
template <class Object, class Description>
class CObjectListPage : public CChartPropertyPage {
protected:
    using CChartPropertyPage::CChartPropertyPage;

    /// In the order of the list; an object may come more than once.
    virtual std::vector<Object*> ListObjects(const CZYNChartCtrl& control) const = 0;
    virtual Description Describe(const Object& object) const = 0;
    virtual void ApplyTo(Object& object, const Description& record) const = 0;
    /// All but the name.
    virtual void ExchangeSettings(CDataExchange& exchange, Description& values) = 0;

    /// The record that was last among the selected ones, at first that of the first object; null without objects.
    const Description* CurrentRecord() const {
        return m_entries.empty() ? nullptr : &m_records.at(m_entries[m_currentEntry].get());
    }
    void ForEachSelectedRecord(const std::function<void(Description&)>& action) {
        for (const int entry : m_selectedEntries)
            action(RecordOf(entry));
    }

    void OnInitDialog() override { Refill(); }

    bool OnCommand(int id, int code, HWND control) override {
        if (id != IDC_OBJECT_LIST || code != LBN_SELCHANGE)
            return CChartPropertyPage::OnCommand(id, code, control);
        UpdateData(Exchange::FromControls);
        StoreSelection();
        LoadSelection();
        return true;
    }

private:
    CListBox List() const { return CListBox(Item(IDC_OBJECT_LIST)); }
    Description& RecordOf(int entry) { return m_records.at(m_entries[entry].get()); }

    std::vector<std::shared_ptr<Object>> HoldObjects() const {
        std::vector<std::shared_ptr<Object>> objects;
        if (const CZYNChartCtrl* control = CZYNChartCtrl::PropertyPageControl()) {
            for (Object* object : ListObjects(*control))
                objects.push_back(::KeepAlive(*object));
        }
        return objects;
    }

    void Refill() {
        List().Clear();
        m_records.clear();
        m_entries = HoldObjects();
        m_currentEntry = 0;
        for (int entry = 0; entry < CountOf(m_entries); ++entry) {
            Object& object = *m_entries[entry];
            m_records.emplace(&object, Describe(object));
            if (!object.GetName().empty())
                List().Add(object.GetName(), entry);
        }
        LoadSelection();
    }

    void LoadSelection() {
        m_selectedEntries = List().GetSelectedData();
        m_values = m_selectedEntries.empty() ? Description() : RecordOf(m_selectedEntries.front());
        for (const int entry : m_selectedEntries) {
            m_currentEntry = entry;
            Description::Pair(m_values, RecordOf(entry), [](auto& value, const auto& recorded) {
                if (value != recorded)
                    value.reset();
            });
        }
        if (m_selectedEntries.size() > 1)
            m_values.name.reset();
        ShowValues();
    }

    void StoreSelection() {
        ForEachSelectedRecord([this](Description& record) {
            Description::Pair(record, m_values, [](auto& recorded, const auto& value) {
                if (value)
                    recorded = value;
            });
        });
    }

    void DoDataExchange(CDataExchange& exchange) final {
        std::string name = m_values.name.value_or("");
        exchange.Text(IDC_OBJECT_NAME, name);
        if (m_values.name)
            m_values.name = name;
        Item(IDC_OBJECT_NAME).Send(EM_SETREADONLY, !m_values.name);
        ExchangeSettings(exchange, m_values);
    }

    /// When the chart has gained or lost objects meanwhile, the page only starts afresh.
    void OnApply() final {
        if (HoldObjects() != m_entries)
            return Refill();
        StoreSelection();
        for (const auto& [object, record] : m_records)
            ApplyTo(*object, record);
        if (CZYNChartCtrl* control = CZYNChartCtrl::PropertyPageControl()) {
            control->SetModifiedFlag();
            control->RequestRedraw(Redraw::Layout);
        }
    }

    std::vector<std::shared_ptr<Object>> m_entries;  ///< The list's entries carry an index into this.
    std::unordered_map<Object*, Description> m_records;
    std::vector<int> m_selectedEntries;
    int m_currentEntry = 0;
    Description m_values;
};
