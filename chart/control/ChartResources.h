/*
 * Numbers the resources that the chart control's class description and about box refer to.
 */
#pragma once

#define IDB_TOOLBOX 1

/* Bitmaps and dialogs are numbered separately, so both can have 1. */
#define IDD_ABOUTBOX 1

#define IDS_USER_TYPE_NAME 412
