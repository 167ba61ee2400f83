#pragma once

#define IDR_MAIN 128
#define IDR_CURVES 129
#define IDR_TABLE 130
#define IDR_NOTES 131
#define IDS_READING 200
#define ID_MARK 300
