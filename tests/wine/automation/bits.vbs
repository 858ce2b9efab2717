' SPDX-License-Identifier: MIT
' The bits of a double, as 16 hexadecimal digits, found by exact arithmetic
' alone: multiplying and dividing by 2 and taking whole parts lose nothing, so
' that two values print the same exactly when they are the same double. NaN is
' not told apart here, nor the sign of a zero; the C client compares their
' bits.
Const kDigits = "0123456789abcdef"

Function HexOfWhole(ByVal whole, ByVal digits)
  Dim text, i, digit
  text = ""
  For i = 1 To digits
    digit = whole - Int(whole / 16) * 16
    text = Mid(kDigits, digit + 1, 1) & text
    whole = Int(whole / 16)
  Next
  HexOfWhole = text
End Function

Function BitsOf(ByVal value)
  Dim sign, exponent, largest
  largest = (2 ^ 53 - 1) * 2 ^ 971
  sign = 0
  If value < 0 Then sign = 2048
  value = Abs(value)
  If value > largest Then
    BitsOf = HexOfWhole(sign + 2047, 3) & "0000000000000"
    Exit Function
  End If
  If value = 0 Then
    BitsOf = HexOfWhole(sign, 3) & "0000000000000"
    Exit Function
  End If
  ' value = significand * 2 ^ (exponent - 1075), with 2 ^ 52 <= significand < 2 ^ 53.
  exponent = 1075
  Do While value >= 2 ^ 53
    value = value / 2
    exponent = exponent + 1
  Loop
  Do While value < 2 ^ 52 And exponent > 1
    value = value * 2
    exponent = exponent - 1
  Loop
  If value < 2 ^ 52 Then exponent = 0 Else value = value - 2 ^ 52
  BitsOf = HexOfWhole(sign + exponent, 3) & HexOfWhole(value, 13)
End Function
