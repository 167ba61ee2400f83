#include "framework/xml/MyException.h"

const char* CMyException::what() const noexcept {
    return "XML syntax error";
}
