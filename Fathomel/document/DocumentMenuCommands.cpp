// The document's menu commands that change its members: odometer reset,
// single encoder, reverse flags, the tool string, raw presets, the
// reconnect and the encoder record files.
#include <cstdlib>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/settings/EncoderRecordFile.h"

namespace fathomel {

void CKorvaneDoc::PresetRawCount(int channel, const std::string& text) {
  if (channel == 1 && !m_encoder.IsTwoEncoderBox()) return;
  // Counts are 32-bit: a negative entry is its two's complement.
  const auto value = static_cast<std::uint32_t>(std::strtoll(text.c_str(), nullptr, 10));
  // The count goes to the box as typed, with no scale or offset: "-1" is sent as 4294967295, and
  // text without a leading number as 0.
  m_encoder.SetPendingCommand(channel == 1 ? kSecondaryUsage : kPrimaryUsage, value);
}

void CKorvaneDoc::ResetOdometers() {
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_primary.m_dOdometer = 0;
    m_secondary.m_dOdometer = 0;
    // The session's odometers are zeroed as well, since they are what a run starts from and hands
    // back at its close.
    m_session.m_aryOdometers = {0, 0};
  }
  UpdateViews(kHintNewValues);
}

void CKorvaneDoc::ToggleSingleEncoderOnly() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);  // the acquisition thread reads it
  m_session.m_bSingleEncoderOnly = m_session.m_bSingleEncoderOnly != 0 ? 0 : 1;
}

bool CKorvaneDoc::IsReversed(int channel) const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return channel == 1 ? m_secondary.m_bReverse : m_primary.m_bReverse;
}

void CKorvaneDoc::ToggleReverse(int channel) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // The reference points into the document, so the flag must be flipped while the lock is held.
  ODepthSpeed& depth = channel == 1 ? m_secondary : m_primary;
  depth.m_bReverse = !depth.m_bReverse;
}

void CKorvaneDoc::SetToolString(double top, double bottom) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_dToolTop = top;
  m_dToolBottom = bottom;
}

double CKorvaneDoc::SecondaryOffset() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_session.m_dSecondaryOffset;
}

void CKorvaneDoc::SetSecondaryOffset(double metres) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // With a single encoder the next cycle's secondary depth already uses this value.
  m_session.m_dSecondaryOffset = metres;
}

bool CKorvaneDoc::OnReconnect() {
  // Refuses while a reconnect is under way or when no acquisition thread exists to be stopped.
  if (m_bReconnecting || !m_acquisitionThread.joinable()) return false;
  m_bReconnecting = true;
  // AcquisitionThread loops on this flag, so it must drop before the thread is stopped, and the
  // thread must be stopped before the box it reads is closed.
  m_bAcquisitionRunning = false;
  StopThread(m_acquisitionThread);
  m_encoder.CloseBox();
  // Raised before the new thread starts, because the loop tests it ahead of its first pass.
  m_bAcquisitionRunning = true;
  m_encoder.StartReconnect();
  StartAcquisition();
  m_encoder.ClearPendingCommand();
  Log("Re-connect: ");
  return true;
}

bool CKorvaneDoc::LoadEncoderRecordFile(int page, const std::string& path) {
  // Loads into a copy, so a file that cannot be read leaves the page, the remembered path and the
  // settings unchanged.
  EncoderPageData read = EncoderPage(page);
  if (!LoadEncoderRecord(path, read)) return false;
  EncoderPage(page) = read;
  m_session.m_strEncoderRecordPath = path;
  ApplySettings();
  SaveEncoderFile();
  return true;
}

bool CKorvaneDoc::SaveEncoderRecordFile(int page, const std::string& path) {
  if (!SaveEncoderRecord(path, EncoderPage(page))) return false;
  // The path is remembered only once the record has been written.
  m_session.m_strEncoderRecordPath = path;
  return true;
}

}  // namespace fathomel
