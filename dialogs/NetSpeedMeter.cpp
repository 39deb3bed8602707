/*
 * Adds up the traffic of the network interfaces in one direction, keeping one counter object per
 * listed name between calls.
 */
#include "dialogs/NetSpeedMeter.h"

NetSpeedMeter::NetSpeedMeter(int counterIndex) : m_counterIndex(counterIndex) {}

std::optional<double> NetSpeedMeter::Sample() {
  if (!m_lister.EnumInterfaces()) return std::nullopt;
  std::vector<std::wstring> names;
  for (int i = 0; i <= m_lister.GetInterfaceCount(); ++i) {
    CString name;
    m_lister.GetInterfaceName(name, i);
    names.emplace_back(static_cast<const wchar_t*>(name));
  }
  // Counters are matched to interfaces by position, so a changed name, count or order discards
  // them all and their remembered samples with them.
  if (names != m_names) {
    m_names = std::move(names);
    m_counters.clear();
    for (std::size_t i = 0; i < m_names.size(); ++i) {
      m_counters.push_back(std::make_unique<MFNetTraffic>());
      m_counters.back()->SetCounterIndex(m_counterIndex);
    }
  }
  double total = 0.0;
  for (std::size_t i = 0; i < m_counters.size(); ++i) total += m_counters[i]->SampleTraffic(static_cast<int>(i));
  return total;
}
