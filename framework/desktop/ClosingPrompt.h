#pragma once

class CDocument;

/// Asks whether to save the document before it closes, and does so. False when the user cancels or the save fails.
bool ConfirmClosing(CDocument& document);
