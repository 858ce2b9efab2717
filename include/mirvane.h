/* SPDX-License-Identifier: MIT */
/*
 * Mirvane: an in-process evaluator of arithmetic expressions.
 *
 * C and C++ clients include this header. A caller that only wants a number calls
 * TovrelExpr; a COM client creates the class CLSID_ExpressionTovrel (ProgIDs
 * "Expression.Tovrel" and "Expression.Tovrel.1") and drives IExpressionEvaluator.
 * mirvane.idl declares the same interface and class for COM tools, and the
 * manual page mirvane(3) shows a complete client in C and in C++. Each
 * declaration below says what it takes, what it gives, what it allocates and
 * how long what it gives stays valid. For all of them:
 *
 * - A text is a zero-terminated string of 8-bit characters. The library reads
 *   a text that it is given during the call alone: it neither changes it nor
 *   keeps a pointer to it, so the caller may free it as soon as the call
 *   returns.
 * - No C++ exception leaves the library, and nothing is reported through
 *   errno, a log or a message. A function or slot that returns an HRESULT
 *   reports its failures there; for the others, exhausted memory is the one
 *   failure, and they tell of it by a NaN where a value is due and by an
 *   empty text where a text is.
 * - The library starts no thread and reads no setting: no file and no
 *   variable of the environment. Only registration reads and writes the
 *   registry.
 */
#ifndef MIRVANE_H
#define MIRVANE_H

#include <stddef.h>

#include "mirvane_version.h"

/*
 * The COM types, results and calling conventions of the interface, under
 * names of Mirvane's own on every system. On Windows they are the system's own;
 * elsewhere this header defines them, with the widths and the object layout
 * of Windows, and defines no name of Windows (BOOL, HRESULT, GUID, IUnknown,
 * S_OK, ...), so that it can stand beside any header that does.
 */
#ifdef _WIN32

#include <objbase.h>

#define MIRVANE_EXPORT
#define MIRVANE_STDMETHODCALLTYPE STDMETHODCALLTYPE
#define MIRVANE_STDAPICALLTYPE STDAPICALLTYPE
#define MIRVANE_WINAPI WINAPI

typedef HRESULT MirvaneHRESULT;
typedef ULONG MirvaneULONG;
typedef BOOL MirvaneBOOL;
typedef WCHAR MirvaneWCHAR;
typedef GUID MirvaneGUID;
typedef IID MirvaneIID;
typedef CLSID MirvaneCLSID;
typedef REFIID MirvaneREFIID;
typedef REFCLSID MirvaneREFCLSID;
typedef IUnknown MirvaneIUnknown;
typedef IClassFactory MirvaneIClassFactory;

#define MIRVANE_TRUE TRUE
#define MIRVANE_FALSE FALSE
#define MIRVANE_S_OK S_OK
#define MIRVANE_S_FALSE S_FALSE
#define MIRVANE_E_NOINTERFACE E_NOINTERFACE
#define MIRVANE_E_POINTER E_POINTER
#define MIRVANE_E_OUTOFMEMORY E_OUTOFMEMORY
#define MIRVANE_E_INVALIDARG E_INVALIDARG
#define MIRVANE_CLASS_E_NOAGGREGATION CLASS_E_NOAGGREGATION
#define MIRVANE_CLASS_E_CLASSNOTAVAILABLE CLASS_E_CLASSNOTAVAILABLE
#define MIRVANE_SELFREG_E_CLASS SELFREG_E_CLASS
#define MIRVANE_SUCCEEDED(hr) SUCCEEDED(hr)
#define MIRVANE_FAILED(hr) FAILED(hr)

#define MIRVANE_IID_IUnknown IID_IUnknown
#define MIRVANE_IID_IClassFactory IID_IClassFactory

#else

#include <stdint.h>

#if defined(__GNUC__)
#define MIRVANE_EXPORT __attribute__((visibility("default")))
#else
#define MIRVANE_EXPORT
#endif
/* x86-64 and the other targets served here have one calling convention. */
#define MIRVANE_STDMETHODCALLTYPE
#define MIRVANE_STDAPICALLTYPE
#define MIRVANE_WINAPI

typedef int32_t MirvaneHRESULT;
typedef uint32_t MirvaneULONG;
typedef int MirvaneBOOL;
typedef uint16_t MirvaneWCHAR;
typedef struct MirvaneGUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} MirvaneGUID;
typedef MirvaneGUID MirvaneIID;
typedef MirvaneGUID MirvaneCLSID;
#ifdef __cplusplus
typedef const MirvaneIID& MirvaneREFIID;
typedef const MirvaneCLSID& MirvaneREFCLSID;
#else
typedef const MirvaneIID* MirvaneREFIID;
typedef const MirvaneCLSID* MirvaneREFCLSID;
#endif

#define MIRVANE_TRUE 1
#define MIRVANE_FALSE 0
#define MIRVANE_S_OK ((MirvaneHRESULT)0)
#define MIRVANE_S_FALSE ((MirvaneHRESULT)1)
#define MIRVANE_E_NOINTERFACE ((MirvaneHRESULT)0x80004002L)
#define MIRVANE_E_POINTER ((MirvaneHRESULT)0x80004003L)
#define MIRVANE_E_OUTOFMEMORY ((MirvaneHRESULT)0x8007000EL)
#define MIRVANE_E_INVALIDARG ((MirvaneHRESULT)0x80070057L)
#define MIRVANE_CLASS_E_NOAGGREGATION ((MirvaneHRESULT)0x80040110L)
#define MIRVANE_CLASS_E_CLASSNOTAVAILABLE ((MirvaneHRESULT)0x80040111L)
#define MIRVANE_SELFREG_E_CLASS ((MirvaneHRESULT)0x80040201L)
#define MIRVANE_SUCCEEDED(hr) (((MirvaneHRESULT)(hr)) >= 0)
#define MIRVANE_FAILED(hr) (((MirvaneHRESULT)(hr)) < 0)

/*
 * IUnknown and IClassFactory, with the slots and the layout of Windows: a C++
 * object whose first member is the pointer to its table of slots, or in C a
 * struct of that one pointer, lpVtbl. Mirvane's objects implement them as the
 * entry points below and IExpressionEvaluator say.
 */
#ifdef __cplusplus

struct MirvaneIUnknown {
  virtual MirvaneHRESULT MIRVANE_STDMETHODCALLTYPE QueryInterface(MirvaneREFIID riid,
                                                                  void** ppv) = 0;
  virtual MirvaneULONG MIRVANE_STDMETHODCALLTYPE AddRef() = 0;
  virtual MirvaneULONG MIRVANE_STDMETHODCALLTYPE Release() = 0;

 protected:
  ~MirvaneIUnknown() = default;
};

struct MirvaneIClassFactory : public MirvaneIUnknown {
  virtual MirvaneHRESULT MIRVANE_STDMETHODCALLTYPE CreateInstance(MirvaneIUnknown* outer,
                                                                  MirvaneREFIID riid,
                                                                  void** ppv) = 0;
  virtual MirvaneHRESULT MIRVANE_STDMETHODCALLTYPE LockServer(MirvaneBOOL lock) = 0;

 protected:
  ~MirvaneIClassFactory() = default;
};

#else

typedef struct MirvaneIUnknown MirvaneIUnknown;
typedef struct MirvaneIUnknownVtbl {
  MirvaneHRESULT(MIRVANE_STDMETHODCALLTYPE* QueryInterface)(MirvaneIUnknown* This,
                                                            MirvaneREFIID riid, void** ppv);
  MirvaneULONG(MIRVANE_STDMETHODCALLTYPE* AddRef)(MirvaneIUnknown* This);
  MirvaneULONG(MIRVANE_STDMETHODCALLTYPE* Release)(MirvaneIUnknown* This);
} MirvaneIUnknownVtbl;
struct MirvaneIUnknown {
  const MirvaneIUnknownVtbl* lpVtbl;
};

typedef struct MirvaneIClassFactory MirvaneIClassFactory;
typedef struct MirvaneIClassFactoryVtbl {
  MirvaneHRESULT(MIRVANE_STDMETHODCALLTYPE* QueryInterface)(MirvaneIClassFactory* This,
                                                            MirvaneREFIID riid, void** ppv);
  MirvaneULONG(MIRVANE_STDMETHODCALLTYPE* AddRef)(MirvaneIClassFactory* This);
  MirvaneULONG(MIRVANE_STDMETHODCALLTYPE* Release)(MirvaneIClassFactory* This);
  MirvaneHRESULT(MIRVANE_STDMETHODCALLTYPE* CreateInstance)(MirvaneIClassFactory* This,
                                                            MirvaneIUnknown* outer,
                                                            MirvaneREFIID riid, void** ppv);
  MirvaneHRESULT(MIRVANE_STDMETHODCALLTYPE* LockServer)(MirvaneIClassFactory* This,
                                                        MirvaneBOOL lock);
} MirvaneIClassFactoryVtbl;
struct MirvaneIClassFactory {
  const MirvaneIClassFactoryVtbl* lpVtbl;
};

#endif

#endif

#if defined(__GNUC__)
#define MIRVANE_UNUSED_CONSTANT __attribute__((unused))
#else
#define MIRVANE_UNUSED_CONSTANT
#endif

/* In C++ the identifiers are constant expressions too. */
#ifdef __cplusplus
#define MIRVANE_GUID_CONSTANT static constexpr
#else
#define MIRVANE_GUID_CONSTANT static const
#endif

#ifndef _WIN32
/* On Windows these come from the system (uuid.lib, libuuid.a). */
MIRVANE_GUID_CONSTANT MirvaneIID MIRVANE_IID_IUnknown MIRVANE_UNUSED_CONSTANT = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
MIRVANE_GUID_CONSTANT MirvaneIID MIRVANE_IID_IClassFactory MIRVANE_UNUSED_CONSTANT = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
#endif

/*
 * The interface's IID and the class's CLSID, each written once: as the groups
 * of hexadecimal digits of its registry form, {4F55AEEF-58BF-492F-A906-72DB973A09E7},
 * the last two groups byte by byte. MIRVANE_GUID_VALUE spells one as a GUID;
 * on Windows, C++ ties each to its type for __uuidof (and so IID_PPV_ARGS and
 * the smart pointers): MSVC by __declspec(uuid()), which takes the text that
 * MIRVANE_GUID_TEXT spells, and MinGW-w64 by __CRT_UUID_DECL, which takes the
 * numbers that MIRVANE_GUID_NUMBERS spells. The digits reach only # and ##, so
 * that none of them is taken for a macro of the client's.
 */
#define MIRVANE_IEXPRESSIONEVALUATOR_GUID(spell) \
  spell(4F55AEEF, 58BF, 492F, A9, 06, 72, DB, 97, 3A, 09, E7)
#define MIRVANE_EXPRESSIONTOVREL_GUID(spell) \
  spell(11CBF7B7, 67EE, 49C3, 9D, 16, 14, A9, 6F, 32, CD, 47)

/* clang-format off */
#define MIRVANE_GUID_VALUE(l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  {0x##l, 0x##w1, 0x##w2, {0x##b1, 0x##b2, 0x##b3, 0x##b4, 0x##b5, 0x##b6, 0x##b7, 0x##b8}}
/* clang-format on */

MIRVANE_GUID_CONSTANT MirvaneIID IID_IExpressionEvaluator MIRVANE_UNUSED_CONSTANT =
    MIRVANE_IEXPRESSIONEVALUATOR_GUID(MIRVANE_GUID_VALUE);
MIRVANE_GUID_CONSTANT MirvaneCLSID CLSID_ExpressionTovrel MIRVANE_UNUSED_CONSTANT =
    MIRVANE_EXPRESSIONTOVREL_GUID(MIRVANE_GUID_VALUE);

#if defined(_WIN32) && defined(__cplusplus)
/* clang-format off */
#define MIRVANE_GUID_TEXT(l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  #l "-" #w1 "-" #w2 "-" #b1 #b2 "-" #b3 #b4 #b5 #b6 #b7 #b8
/* clang-format on */
#define MIRVANE_GUID_NUMBERS(l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  0x##l, 0x##w1, 0x##w2, 0x##b1, 0x##b2, 0x##b3, 0x##b4, 0x##b5, 0x##b6, 0x##b7, 0x##b8
/* A macro called with arguments that are expanded first. */
#define MIRVANE_CALL(macro, arguments) macro arguments
#endif

#if defined(_WIN32) && defined(__cplusplus) && defined(_MSC_VER)
#define MIRVANE_DECLSPEC_UUID(guid) __declspec(uuid(guid(MIRVANE_GUID_TEXT)))
#else
#define MIRVANE_DECLSPEC_UUID(guid)
#endif

#ifdef __cplusplus

/*
 * IExpressionEvaluator: one expression, what the stages make of it, and its
 * value. An evaluator comes from the class factory (see DllGetClassObject)
 * with one reference, and holds one expression at a time. The eleven slots,
 * in this order, are the binary interface: no slot may be added, moved or
 * removed, and implementations have no virtual destructor (an object goes with
 * its last Release, never by delete). In C each slot is reached through lpVtbl
 * and takes the object first: evaluator->lpVtbl->Evaluate(evaluator).
 *
 * The first three are IUnknown's. QueryInterface(riid, ppv) answers
 * MIRVANE_IID_IUnknown and IID_IExpressionEvaluator with the object's own
 * pointer in *ppv, one more reference and MIRVANE_S_OK; any other interface
 * with NULL in *ppv and MIRVANE_E_NOINTERFACE; a null ppv with
 * MIRVANE_E_POINTER. AddRef and Release return the number of references after
 * the call; the Release that brings it to 0 destroys the object, after which
 * neither the object nor a text that it handed out may be used.
 *
 * Then come the stages, each of which runs at most once for an expression and
 * runs the stages before it first; none needs to be called, since the slots
 * that need a stage's product run it. The texts that the two getters return
 * belong to the object: the caller neither frees nor changes them, and each
 * stays valid, and reads the same, until the next Reset or SetExpression on
 * the object or its last Release. Where memory runs out inside a stage, the
 * stage gives up and leaves the object usable: a getter gives an empty text,
 * and a later call runs the stage again. The value does not depend on what
 * could not be built: Evaluate then computes it without the token lists, on
 * the stacks of the one pass alone, and returns NaN only when those cannot be
 * held. (SetExpression says what follows when its copy cannot be made.)
 *
 * QueryInterface, AddRef and Release may be called on several threads at once;
 * the other slots of one object on one thread at a time. Different objects may
 * be used on different threads at once. (On Windows, COM keeps the objects
 * that it creates in the main single-threaded apartment, as the class is
 * registered without a threading model.)
 */
struct MIRVANE_DECLSPEC_UUID(MIRVANE_IEXPRESSIONEVALUATOR_GUID) IExpressionEvaluator
    : public MirvaneIUnknown {
  /*
   * Forgets the expression and empties the two texts, whose storage is kept
   * for later ones; the tokens of the last expression that was tokenized or
   * evaluated stay. Until the next
   * SetExpression, GetInfixText gives an empty text, while GetPostfixText and
   * Evaluate give that expression's postfix text and value again, made anew
   * from its tokens.
   */
  virtual void MIRVANE_STDMETHODCALLTYPE Reset() = 0;
  /*
   * Takes a copy of text as the expression, then does what Reset does; no
   * stage runs. text may be one of the texts that this object handed out. A
   * null text leaves the object without an expression, as Reset does. The
   * copy's storage is kept for later texts: once the object has held two texts
   * as long as the next one, SetExpression allocates nothing. When no memory
   * is left for the copy, the object has no expression, but nothing of the
   * expression before shows: both getters give an empty text and Evaluate
   * returns NaN until the next Reset or SetExpression.
   */
  virtual void MIRVANE_STDMETHODCALLTYPE SetExpression(const char* text) = 0;
  /*
   * The first stage: removes blank, tab, carriage return and line feed from the
   * object's copy of the expression, in place. Allocates nothing.
   */
  virtual void MIRVANE_STDMETHODCALLTYPE RemoveWhitespace() = 0;
  /*
   * The second stage: cuts the expression into infix tokens, numbers and
   * operator characters. Without an expression it does nothing. The token
   * list's storage is kept for later expressions.
   */
  virtual void MIRVANE_STDMETHODCALLTYPE Tokenize() = 0;
  /*
   * The third stage: puts the infix tokens in postfix order. Without an
   * expression it converts the tokens that Reset left.
   */
  virtual void MIRVANE_STDMETHODCALLTYPE ConvertToPostfix() = 0;
  /*
   * The infix tokens as a text: each number in brackets, with six significant
   * digits, each operator as it is, with one blank between two tokens, as
   * "[2] * ( [3] + [4] )" for "2*(3+4)". An empty text when there are no
   * tokens, as without an expression. Asked for on a text whose stages have
   * not run, either getter writes both texts, and takes the value, in one
   * pass over the text, without making its tokens.
   */
  virtual const char* MIRVANE_STDMETHODCALLTYPE GetInfixText() = 0;
  /*
   * The postfix tokens as a text in the same form, as "[2] [3] [4] + *" for
   * "2*(3+4)"; after a Reset, those of the tokens that it left. An empty text
   * when there are no tokens. The storage of both texts is kept for later
   * expressions: once the object has written texts as long, neither getter
   * allocates.
   */
  virtual const char* MIRVANE_STDMETHODCALLTYPE GetPostfixText() = 0;
  /*
   * The value of the expression, which TovrelExpr also gives for its text;
   * after a Reset, the value of the tokens that it left, and 0 when there are
   * none (as on a new object). It is computed once and kept until the next
   * Reset or SetExpression. A text whose stages have not run is evaluated in
   * one pass over it, without making its tokens, and with no allocation but
   * for deeply nested expressions. NaN is the value of what arithmetic leaves
   * undefined, such as 0/0, and is also returned when memory ran out for the
   * value itself, or for the copy of the text.
   */
  virtual double MIRVANE_STDMETHODCALLTYPE Evaluate() = 0;

 protected:
  ~IExpressionEvaluator() = default;
};

#ifdef _WIN32
/* The class, by name, for __uuidof(ExpressionTovrel) as CLSID_ExpressionTovrel. */
class MIRVANE_DECLSPEC_UUID(MIRVANE_EXPRESSIONTOVREL_GUID) ExpressionTovrel;
#endif

#ifdef __CRT_UUID_DECL
MIRVANE_CALL(__CRT_UUID_DECL,
             (IExpressionEvaluator, MIRVANE_IEXPRESSIONEVALUATOR_GUID(MIRVANE_GUID_NUMBERS)))
MIRVANE_CALL(__CRT_UUID_DECL,
             (ExpressionTovrel, MIRVANE_EXPRESSIONTOVREL_GUID(MIRVANE_GUID_NUMBERS)))
#endif

#else

/* The same slots for C, in the same order, each taking the object first. */
typedef struct IExpressionEvaluator IExpressionEvaluator;
typedef struct IExpressionEvaluatorVtbl {
  MirvaneHRESULT(MIRVANE_STDMETHODCALLTYPE* QueryInterface)(IExpressionEvaluator* This,
                                                            MirvaneREFIID riid, void** ppv);
  MirvaneULONG(MIRVANE_STDMETHODCALLTYPE* AddRef)(IExpressionEvaluator* This);
  MirvaneULONG(MIRVANE_STDMETHODCALLTYPE* Release)(IExpressionEvaluator* This);
  void(MIRVANE_STDMETHODCALLTYPE* Reset)(IExpressionEvaluator* This);
  void(MIRVANE_STDMETHODCALLTYPE* SetExpression)(IExpressionEvaluator* This, const char* text);
  void(MIRVANE_STDMETHODCALLTYPE* RemoveWhitespace)(IExpressionEvaluator* This);
  void(MIRVANE_STDMETHODCALLTYPE* Tokenize)(IExpressionEvaluator* This);
  void(MIRVANE_STDMETHODCALLTYPE* ConvertToPostfix)(IExpressionEvaluator* This);
  const char*(MIRVANE_STDMETHODCALLTYPE* GetInfixText)(IExpressionEvaluator* This);
  const char*(MIRVANE_STDMETHODCALLTYPE* GetPostfixText)(IExpressionEvaluator* This);
  double(MIRVANE_STDMETHODCALLTYPE* Evaluate)(IExpressionEvaluator* This);
} IExpressionEvaluatorVtbl;
struct IExpressionEvaluator {
  const IExpressionEvaluatorVtbl* lpVtbl;
};

#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The value of the expression text, as Evaluate gives it, computed in one pass
 * over the caller's text; a null pointer, an empty text and a text of
 * whitespace alone give 0. NaN is the value of what arithmetic leaves
 * undefined, such as 0/0, and is also returned when memory ran out. The call
 * allocates only for deeply nested expressions, and frees that storage before
 * it returns. It may run on any number of threads at once; while it runs, it
 * counts for DllCanUnloadNow as a live evaluator.
 */
MIRVANE_EXPORT double MIRVANE_WINAPI TovrelExpr(const char* text);

/*
 * The version of the library that the program runs with, as MIRVANE_VERSION
 * gives it (10000 * major + 100 * minor + patch). It may differ from the
 * MIRVANE_VERSION that the program was built with: a later release serves the
 * programs built for an earlier one of the same major version. It may run on
 * any number of threads at once. Since 1.1.0.
 */
MIRVANE_EXPORT int MIRVANE_WINAPI MirvaneVersion(void);

/*
 * The check of a text against plain arithmetic: numbers such as 12, 1.5, .5,
 * 5. or 2e3 (exponent letters e, E, d and D, no sign in the exponent), the
 * operators + - * / with * and / first and each rank taken left to right,
 * parentheses, a '-' right before a number as its sign, and whitespace
 * (blank, tab, carriage return, line feed) around all of these but never
 * inside a number. TovrelExpr gives a plain text the value that IEEE 754 double
 * arithmetic gives it. Any other text still has a value, by the evaluator's
 * fixed rules; each finding says where the text leaves plain arithmetic and
 * what the evaluator makes of it there.
 *
 * A finding: kind is one of the MIRVANE_FINDING_ values below; offset and
 * length count bytes of the text, and length may be 0 (a finding at the end of
 * the text). Since 1.1.0.
 */
typedef struct MirvaneFinding {
  int kind;
  size_t offset;
  size_t length;
} MirvaneFinding;

/*
 * What the evaluator does where a finding stands. The values keep their
 * meaning in every release. mirvane(3) lists them too, and the source's
 * docs/check.md with an example of each.
 */
enum MirvaneFindingKind {
  /* The text holds no expression (nothing, or whitespace, brackets and braces
     only), and its value is 0. */
  MIRVANE_FINDING_EMPTY_TEXT = 1,
  /* No number stands where an operand belongs (x, ., a sign alone): what stands
     there, up to the next operator, is read as the number 0. */
  MIRVANE_FINDING_NOT_A_NUMBER = 2,
  /* Characters after a number are dropped up to the next operator (12abc is 12,
     1.5.2 is 1.5, 0x1A is 0). */
  MIRVANE_FINDING_DROPPED_AFTER_NUMBER = 3,
  /* An exponent letter without digits behind it (1e, 1ex) is no part of the
     number and is dropped with what follows it; a sign behind it is an
     operator. */
  MIRVANE_FINDING_EXPONENT_WITHOUT_DIGITS = 4,
  /* The number takes its exponent with its sign (1e-2 reads as 0.01), and the
     walk over the text reads the sign again as an operator, with the
     exponent's digits as a number of their own. */
  MIRVANE_FINDING_EXPONENT_SIGN = 5,
  /* Whitespace is removed before anything else, which joins the parts around
     it into one number (1e 5 is 100000). */
  MIRVANE_FINDING_WHITESPACE_IN_NUMBER = 6,
  /* A vertical tab or form feed before a number is skipped by the number
     reading (\v3 is 3), and a sign behind it is read twice, by the number and
     as an operator. */
  MIRVANE_FINDING_SPACE_BEFORE_NUMBER = 7,
  /* Brackets and braces do not group: each one is dropped. */
  MIRVANE_FINDING_BRACKET = 8,
  /* A ) that closes no ( is dropped. */
  MIRVANE_FINDING_UNMATCHED_CLOSE = 9,
  /* A ( still open at the end of the text acts as an operator that gives 0
     (12(3+4 is 0). */
  MIRVANE_FINDING_UNCLOSED_OPEN = 10,
  /* An operator lacks an operand: the missing one counts as 0, and a lone
     operand is taken as the right one (2- is -2, 2/ is 0, +3 is 3, () is 0). */
  MIRVANE_FINDING_MISSING_OPERAND = 11,
  /* A - is a sign only right before a number; before ( or another operator it
     is an operator whose left operand is missing and counts as 0, and it
     applies after the operators around it (2*-(3) is -3). */
  MIRVANE_FINDING_MINUS_NOT_A_SIGN = 12,
  /* An operand follows another with no operator between them ((2)3, and
     [2]-3, where the - after a bracket is a sign): the value computed last is
     the result and the others are discarded (1+2(3) is 5). */
  MIRVANE_FINDING_VALUES_LEFT_OVER = 13,
  /* A NUL character ends the text, as it ends a C text: what follows it is
     not read. MirvaneCheckExpression, whose text ends at its NUL, never gives
     this kind; the check of MirvaneAutomation.dll, whose texts carry their
     length, gives it last, at the NUL. */
  MIRVANE_FINDING_NUL_CHARACTER = 14
};

/*
 * The number of findings in text (a null text is an empty one), of which the
 * first capacity are written to findings, in the order of the text; findings
 * may be null when capacity is 0, and what lies beyond the first capacity is
 * not touched. It returns 0 exactly when the text is plain. The first
 * finding's offset is the length of the longest beginning of text that some
 * plain text also begins with; later findings point at the bytes concerned.
 * It allocates nothing, takes no lock, and may run on any number of threads at
 * once; while it runs, it counts for DllCanUnloadNow as a live evaluator.
 * Since 1.1.0.
 */
MIRVANE_EXPORT size_t MIRVANE_WINAPI MirvaneCheckExpression(const char* text,
                                                            MirvaneFinding* findings,
                                                            size_t capacity);
/*
 * A kind's description in English, as tovrel --check prints it, and "unknown
 * kind of finding" for a kind it does not know: never null, and a static text
 * that stays valid as long as the library is loaded. It may run on any number
 * of threads at once. Since 1.1.0.
 */
MIRVANE_EXPORT const char* MIRVANE_WINAPI MirvaneFindingDescription(int kind);

/*
 * The COM entry points. On Windows the system's headers declare them (objbase.h
 * the first two, olectl.h the registration's and shlwapi.h DllInstall), and
 * the import libraries leave them out: COM, regsvr32 and msiexec reach them by
 * name, as a program may with GetProcAddress. On other systems they are
 * exported as the flat functions are.
 *
 * DllGetClassObject(rclsid, riid, ppv) gives a new class factory of
 * CLSID_ExpressionTovrel: with riid MIRVANE_IID_IClassFactory or
 * MIRVANE_IID_IUnknown it stores the factory in *ppv, with one reference that
 * the caller releases, and returns MIRVANE_S_OK. Each call makes a factory of
 * its own. A null ppv gives MIRVANE_E_POINTER, another class
 * MIRVANE_CLASS_E_CLASSNOTAVAILABLE and exhausted memory MIRVANE_E_OUTOFMEMORY,
 * none of them writing *ppv; another interface gives MIRVANE_E_NOINTERFACE and
 * NULL in *ppv. In C, rclsid and riid are pointers (&CLSID_ExpressionTovrel),
 * in C++ references.
 *
 * The factory's slots: QueryInterface answers MIRVANE_IID_IUnknown and
 * MIRVANE_IID_IClassFactory as the evaluator's answers its two, and AddRef and
 * Release count as the evaluator's do. CreateInstance(outer, riid, ppv) makes
 * a new evaluator: with a null outer and riid IID_IExpressionEvaluator or
 * MIRVANE_IID_IUnknown it stores it in *ppv, with one reference, and returns
 * MIRVANE_S_OK. An outer object gives MIRVANE_CLASS_E_NOAGGREGATION, a null ppv
 * MIRVANE_E_POINTER and exhausted memory MIRVANE_E_OUTOFMEMORY, none of them
 * writing *ppv; another interface gives MIRVANE_E_NOINTERFACE and NULL in
 * *ppv, and leaves no evaluator behind. LockServer(MIRVANE_TRUE) adds a lock
 * on the library and LockServer(MIRVANE_FALSE) removes one; it returns
 * MIRVANE_S_OK. A factory's slots may be called on several threads at once.
 *
 * DllCanUnloadNow returns MIRVANE_S_OK when no evaluator lives, no TovrelExpr
 * or MirvaneCheckExpression call runs and no lock is held, and MIRVANE_S_FALSE
 * otherwise. It counts no
 * class factory: it answers MIRVANE_S_OK while a client still holds a factory
 * without a lock, and COM may then unload the library under it when
 * CoFreeUnusedLibraries runs. A client that keeps a class object for later
 * CreateInstance calls therefore calls LockServer(MIRVANE_TRUE) first, and
 * LockServer(MIRVANE_FALSE) before its last Release; CoCreateInstance alone
 * needs no lock. An unlock without a lock leaves the count below zero, and
 * DllCanUnloadNow answers MIRVANE_S_FALSE until a lock brings it back.
 *
 * DllRegisterServer writes the class's nine entries under HKEY_CLASSES_ROOT:
 * the key CLSID\{11CBF7B7-67EE-49C3-9D16-14A96F32CD47} with its subkeys
 * InprocServer32 (the library's full path, and no threading model), ProgID and
 * VersionIndependentProgID, and the ProgID keys Expression.Tovrel (with CLSID
 * and CurVer) and Expression.Tovrel.1 (with CLSID). It returns MIRVANE_S_OK,
 * or MIRVANE_SELFREG_E_CLASS when an entry cannot be written, after it has
 * taken back what it wrote as far as the registry lets it. DllUnregisterServer
 * removes the class key with everything below it, and each ProgID key only
 * while it names this class; it returns MIRVANE_S_OK, also when nothing was
 * registered, or MIRVANE_SELFREG_E_CLASS when something of the class's could
 * not be removed. DllInstall(install, cmdLine), with the command line "user"
 * in any case, registers (install true) or unregisters (install false) in the
 * same way under HKEY_CURRENT_USER\Software\Classes, for the current user
 * alone; any other command line, or none, gives MIRVANE_E_INVALIDARG and
 * changes nothing. On systems other than Windows, all three work on a registry
 * that the library keeps in memory for the life of the process, and nothing is
 * written outside it. No two of them may run at once.
 */
#ifndef _WIN32
MIRVANE_EXPORT MirvaneHRESULT MIRVANE_STDAPICALLTYPE DllGetClassObject(MirvaneREFCLSID rclsid,
                                                                       MirvaneREFIID riid,
                                                                       void** ppv);
MIRVANE_EXPORT MirvaneHRESULT MIRVANE_STDAPICALLTYPE DllCanUnloadNow(void);
MIRVANE_EXPORT MirvaneHRESULT MIRVANE_STDAPICALLTYPE DllRegisterServer(void);
MIRVANE_EXPORT MirvaneHRESULT MIRVANE_STDAPICALLTYPE DllUnregisterServer(void);
MIRVANE_EXPORT MirvaneHRESULT MIRVANE_STDAPICALLTYPE DllInstall(MirvaneBOOL install,
                                                                const MirvaneWCHAR* cmdLine);
#endif

#ifdef __cplusplus
}
#endif

#endif
